/*
 * Builds a player's state from the title's initialData on the first call and hands out a pointer
 * to the kept copy, so changes made through it are there on the next call.
 */
#include "server/state/player_state_store.h"

#include "server/common/server_function.h"

namespace zq {

std::string PlayerStateStore::ReadStartingState(const sdk::backend::LocalBackend& backend,
                                                Server::GetInitialDataResponse& state) {
  const sdk::backend::Json& title = backend.Title();
  const auto found = title.find("initialData");
  if (found == title.end() || !found->is_object()) {
    return "Title data: initialData is missing or not an object";
  }
  if (Server::ParseResult read = Server::FromJson(ServerFunction::ToRecordJson(*found), state);
      !read) {
    return "Title data: initialData." + read.ToString();
  }
  return "";
}

Server::GetInitialDataResponse* PlayerStateStore::StateOf(
    const sdk::backend::CloudScriptContext& call, std::string& refused) {
  refused.clear();
  auto found = players_.find(call.playFabId);
  if (found != players_.end()) return &found->second;
  // Parsed into a local, so unreadable title data leaves no entry behind and the next call tries
  // again.
  Server::GetInitialDataResponse state;
  refused = ReadStartingState(call.backend, state);
  if (!refused.empty()) return nullptr;
  return &players_.emplace(call.playFabId, std::move(state)).first->second;
}

}  // namespace zq
