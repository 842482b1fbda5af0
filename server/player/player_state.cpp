#include "server/player/player_state.h"

#include <nlohmann/json.hpp>

#include "backend/records/record.h"
#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;

PlayerState::Outcome Refusal(EErrorCodes code, std::string reason) {
  return {code, std::move(reason)};
}

// The player's sections of a whole state.
nlohmann::json OwnSections(const nlohmann::json& whole) {
  nlohmann::json own = nlohmann::json::object();
  for (const char* section : PlayerState::kPlayerSections) {
    if (auto found = whole.find(section); found != whole.end()) own[section] = *found;
  }
  return own;
}

}  // namespace

PlayerState::Outcome PlayerState::Load(sdk::backend::LocalBackend& backend,
                                       const std::string& playerId,
                                       Server::GetInitialDataResponse& state) {
  const sdk::backend::Json& title = backend.Title();
  const auto starting = title.find("initialData");
  if (starting == title.end() || !starting->is_object()) {
    return Refusal(EErrorCodes::INVALID_TITLE_DATA,
                   "Title data: initialData is missing or not an object");
  }
  nlohmann::json whole = ServerFunction::ToRecordJson(*starting);
  if (Server::ParseResult read = Server::FromJson(whole, state); !read) {
    return Refusal(EErrorCodes::INVALID_TITLE_DATA, "Title data: initialData." + read.ToString());
  }

  std::string stored;
  switch (backend.Store().ReadData(playerId, kKey, stored)) {
    case sdk::backend::LocalPlayerStore::DataOutcome::Failed:
      return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                     "Player state: " + backend.Store().LastError());
    case sdk::backend::LocalPlayerStore::DataOutcome::Absent:
      // A new player: the starting state becomes the player's own.
      return Save(backend, playerId, state);
    case sdk::backend::LocalPlayerStore::DataOutcome::Found:
      break;
  }
  nlohmann::json own = nlohmann::json::parse(stored, nullptr, /*allow_exceptions=*/false);
  if (!own.is_object()) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA, "Player state: not a JSON object");
  }
  for (const char* section : kPlayerSections) {
    if (auto found = own.find(section); found != own.end()) whole[section] = *found;
  }
  Server::GetInitialDataResponse merged;
  if (Server::ParseResult read = Server::FromJson(whole, merged); !read) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA, "Player state: " + read.ToString());
  }
  state = std::move(merged);
  return {};
}

PlayerState::Outcome PlayerState::Save(sdk::backend::LocalBackend& backend,
                                       const std::string& playerId,
                                       const Server::GetInitialDataResponse& state) {
  const std::string text = OwnSections(Server::ToJson(state)).dump();
  if (!backend.Store().WriteData(playerId, kKey, text)) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                   "Player state not stored: " + backend.Store().LastError());
  }
  return {};
}

}  // namespace zq
