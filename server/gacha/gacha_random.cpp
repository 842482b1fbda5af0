/*
 * Turns a seed and a running count into the player's draws. Load must come first, and Sections
 * must be saved with the state the draws changed, or the same draws come again.
 */
#include "server/gacha/gacha_random.h"

#include <functional>

namespace zq {

namespace {

// splitmix64: a well-mixed value of (seed, n).
uint64_t Mix(uint64_t seed, uint64_t n) {
  // With n + 1, seed 0 and draw 0 do not mix to 0.
  uint64_t z = seed + (n + 1) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

PlayerState::Outcome GachaRandom::Load(const sdk::backend::CloudScriptContext& call) {
  nlohmann::json section;
  if (PlayerState::Outcome read =
          PlayerState::LoadServerSection(call.backend, call.playFabId, kSection, section);
      !read.Ok()) {
    return read;
  }
  const sdk::backend::Json& title = call.backend.Title();
  const auto fixed = title.find("gachaSeed");
  // A stored seed wins over the title's, so a later "gachaSeed" leaves a started sequence alone.
  if (section.is_object() && section.value("seed", nlohmann::json()).is_number_unsigned()) {
    seed_ = section["seed"].get<uint64_t>();
    draws_ = section.value("draws", nlohmann::json()).is_number_unsigned()
                 ? section["draws"].get<uint64_t>()
                 : 0;
    units_ = section.value("units", nlohmann::json()).is_number_unsigned()
                 ? section["units"].get<uint64_t>()
                 : 0;
  } else if (fixed != title.end() && fixed->is_number_unsigned()) {
    seed_ = fixed->get<uint64_t>();
  } else {
    seed_ = Mix(static_cast<uint64_t>(call.nowMillis), std::hash<std::string>{}(call.playFabId));
  }
  return {};
}

uint64_t GachaRandom::Next() {
  return Mix(seed_, draws_++);
}

std::string GachaRandom::NewInstanceId() {
  // Counted apart from the draws, so naming a unit does not shift the next roll. The first id is
  // "G1".
  return "G" + std::to_string(++units_);
}

nlohmann::json GachaRandom::Sections(nlohmann::json extra) const {
  if (!extra.is_object()) extra = nlohmann::json::object();
  // Written last, so `extra` cannot replace the seed and counters.
  extra[kSection] = {{"seed", seed_}, {"draws", draws_}, {"units", units_}};
  return extra;
}

}  // namespace zq
