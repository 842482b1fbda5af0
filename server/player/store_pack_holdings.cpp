/*
 * Reads a player's three store-pack sections into one JSON object, adds purchases to it in memory
 * and turns held entries into rewards. Nothing here writes to the store, so the caller has to save
 * the changed object.
 */
#include "server/player/store_pack_holdings.h"

namespace zq {

namespace {

using Json = nlohmann::json;

// Returns a reference into `sections`, so appending changes the caller's object; a missing or
// non-array section is first replaced by an empty array.
Json& Array(Json& sections, const char* name) {
  Json& section = sections[name];
  if (!section.is_array()) section = Json::array();
  return section;
}

}  // namespace

PlayerState::Outcome StorePackHoldings::Read(sdk::backend::LocalBackend& backend,
                                             const std::string& playerId, Json& sections) {
  sections = Json::object();
  for (const char* name : {kPurchasesSection, kTablesSection, kHeldSection}) {
    Json section;
    if (PlayerState::Outcome read =
            PlayerState::LoadServerSection(backend, playerId, name, section);
        !read.Ok()) {
      // A failed read leaves `sections` partly filled, so check the outcome before using it.
      return read;
    }
    sections[name] = section.is_array() ? section : Json::array();
  }
  return {};
}

void StorePackHoldings::RecordPurchase(Json& sections, const std::string& packId,
                                       const std::vector<std::string>& tableInstanceIds) {
  // Duplicates are kept: buying one pack twice gives two credits.
  Array(sections, kPurchasesSection).push_back(packId);
  for (const std::string& id : tableInstanceIds) Array(sections, kTablesSection).push_back(id);
}

std::vector<Server::RewardInfo> StorePackHoldings::HeldRewards(const Json& sections) {
  std::vector<Server::RewardInfo> rewards;
  auto held = sections.find(kHeldSection);
  if (held == sections.end() || !held->is_array()) return rewards;
  for (const Json& entry : *held) {
    Server::RewardInfo reward;
    if (Server::FromJson(entry, reward)) rewards.push_back(std::move(reward));
  }
  return rewards;
}

Server::RewardInfo StorePackHoldings::HeldMarker() {
  return Server::RewardInfo{Server::ERewardType::MULTIPLE_REWARDS, "{}"};
}

}  // namespace zq
