#include "server/player/player_state.h"

#include <nlohmann/json.hpp>

#include "records/record.h"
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

bool IsPlayerSection(const std::string& name) {
  for (const char* section : PlayerState::kPlayerSections) {
    if (name == section) return true;
  }
  return false;
}

// The stored object, empty when the player has none yet.
PlayerState::Outcome StoredObject(sdk::backend::LocalBackend& backend, const std::string& playerId,
                                  nlohmann::json& stored) {
  stored = nlohmann::json::object();
  std::string text;
  switch (backend.Store().ReadData(playerId, PlayerState::kKey, text)) {
    case sdk::backend::LocalPlayerStore::DataOutcome::Failed:
      return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                     "Player state: " + backend.Store().LastError());
    case sdk::backend::LocalPlayerStore::DataOutcome::Absent:
      return {};
    case sdk::backend::LocalPlayerStore::DataOutcome::Found:
      break;
  }
  stored = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!stored.is_object()) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA, "Player state: not a JSON object");
  }
  return {};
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
      // A new player: the starting state becomes the player's own. Where the backend starts
      // players past the tutorial they get neither its chapters nor the first match's box,
      // which the tutorial opens.
      if (!backend.NewPlayersPlayTutorial()) {
        state.pendingTutorials.tutorials.clear();
        state.playerInitialized.shouldPlayFirstMatch = false;
      }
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
  return Save(backend, playerId, state, nlohmann::json::object());
}

PlayerState::Outcome PlayerState::Save(sdk::backend::LocalBackend& backend,
                                       const std::string& playerId,
                                       const Server::GetInitialDataResponse& state,
                                       const nlohmann::json& serverSections) {
  nlohmann::json own = OwnSections(Server::ToJson(state));
  // The server's own sections stay as stored unless this write replaces them.
  nlohmann::json stored;
  if (Outcome read = StoredObject(backend, playerId, stored); !read.Ok()) return read;
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    if (!IsPlayerSection(it.key())) own[it.key()] = it.value();
  }
  if (serverSections.is_object()) {
    for (auto it = serverSections.begin(); it != serverSections.end(); ++it) {
      if (!IsPlayerSection(it.key())) own[it.key()] = it.value();
    }
  }
  if (!backend.Store().WriteData(playerId, kKey, own.dump())) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                   "Player state not stored: " + backend.Store().LastError());
  }
  return {};
}

PlayerState::Outcome PlayerState::LoadServerSection(sdk::backend::LocalBackend& backend,
                                                    const std::string& playerId,
                                                    const std::string& name,
                                                    nlohmann::json& section) {
  nlohmann::json stored;
  if (Outcome read = StoredObject(backend, playerId, stored); !read.Ok()) return read;
  auto found = stored.find(name);
  section = found == stored.end() ? nlohmann::json() : *found;
  return {};
}

}  // namespace zq
