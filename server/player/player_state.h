// PlayerState: each player's own part of the game state, kept in the embedded backend's player
// store so that a second run continues where the first left off. The title's starting state
// (content/server/title.json, "initialData") holds the title's sections (catalog, balancing,
// gachas, store, ...) and the state every new player starts from; the player's own sections
// (kPlayerSections: inventory, balances, line-ups, progress, ...) are stored per player under
// one key on the player's first load and replace the starting ones from then on.
//
//   Server::GetInitialDataResponse state;
//   if (std::string refused = PlayerState::Load(call.backend, call.playFabId, state); ...)
//   state.playerInitialized.isInitialized = true;
//   PlayerState::Save(call.backend, call.playFabId, state);
//
// Load and Save answer an empty text on success and the reason otherwise, with the error code
// that goes with it; a stored state that cannot be read is refused and left as it is, never
// overwritten with the starting state.
//
// Beside the player's sections the same stored object holds sections only the server reads (a
// draw counter, the prizes already taken from an open prize wheel): `LoadServerSection` reads
// one, the `Save` overload with `serverSections` writes them in the same write as the state, and
// the plain `Save` keeps them as they are. They are never part of GetInitialData's answer.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/errors/e_error_codes.h"
#include "platform/sdk/backend/local_backend.h"
#include "records/startup_records.h"

namespace zq {

class PlayerState {
 public:
  // The player-store key of the state.
  static constexpr const char* kKey = "state";
  // The sections of the initial data that belong to the player.
  static constexpr std::array<const char*, 19> kPlayerSections = {
      "inventory", "currencies", "playerLineUps", "matchInfo", "matchStatistics",
      "resumeRewardInfo", "userProgression", "timedRewards", "toursState", "unlocks",
      "playerInitialized", "pendingClaims", "pendingTutorials", "energyRefillState",
      "storePackState",
      // The leagues with the player's state in each, and the album's first-visit flag.
      "leagues", "albumData",
      // The player's announcements, read or not.
      "announcements",
      // Digests of the purchase receipts already granted (never sent to the client).
      "usedReceipts"};

  struct Outcome {
    Server::EErrorCodes code = Server::EErrorCodes::SUCCESS;
    std::string reason;
    bool Ok() const { return code == Server::EErrorCodes::SUCCESS; }
  };

  // The player's whole state: the title's starting state with the player's stored sections. A
  // player seen for the first time gets the starting sections stored.
  static Outcome Load(sdk::backend::LocalBackend& backend, const std::string& playerId,
                      Server::GetInitialDataResponse& state);
  // The title's starting state (title.json's "initialData"), read from the title's text once
  // per backend; nullptr with the refusal when the title does not hold one.
  static const Server::GetInitialDataResponse* Starting(sdk::backend::LocalBackend& backend,
                                                        Outcome& refused);
  // Stores the player's sections of `state`.
  static Outcome Save(sdk::backend::LocalBackend& backend, const std::string& playerId,
                      const Server::GetInitialDataResponse& state);
  // Stores the player's sections of `state` and the server sections of `serverSections` (an
  // object of section name -> value), in one write.
  static Outcome Save(sdk::backend::LocalBackend& backend, const std::string& playerId,
                      const Server::GetInitialDataResponse& state,
                      const nlohmann::json& serverSections);
  // The stored server section `name`, null when there is none.
  static Outcome LoadServerSection(sdk::backend::LocalBackend& backend, const std::string& playerId,
                                   const std::string& name, nlohmann::json& section);
};

}  // namespace zq
