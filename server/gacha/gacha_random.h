// GachaRandom: the server's draws for the gachas, seeded and counted per player so that a draw
// can be neither chosen nor replayed by the client, and a restart continues the sequence.
//
// The seed is the title's "gachaSeed" (title.json) when it sets one, so a test fixes every
// outcome; otherwise one made from the clock and the player's id at the player's first draw.
// It and the number of draws made live in the player's server section "gachaRandom", written
// with the state change the draws belong to:
//
//   GachaRandom random;
//   if (auto refused = random.Load(call); !refused.Ok()) return ...;
//   uint64_t roll = random.Next();
//   ...
//   PlayerState::Save(call.backend, call.playFabId, state, random.Sections());
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/backend/local_backend.h"
#include "server/player/player_state.h"

namespace zq {

class GachaRandom {
 public:
  static constexpr const char* kSection = "gachaRandom";

  PlayerState::Outcome Load(const sdk::backend::CloudScriptContext& call);
  // The next draw of the player's sequence.
  uint64_t Next();
  // A value in [0, bound), bound above 0.
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }
  // A fresh instance id for a unit granted by a draw.
  std::string NewInstanceId();
  // The server sections to save with the state: this one, and `extra` besides.
  nlohmann::json Sections(nlohmann::json extra = nlohmann::json::object()) const;

 private:
  uint64_t seed_ = 0;
  uint64_t draws_ = 0;
  uint64_t units_ = 0;
};

}  // namespace zq
