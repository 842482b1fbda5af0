// PlayerStateStore: the game state of every player of the embedded backend, the one copy the
// game-server functions read and change. A player's state starts as the title's starting state
// (content/server/title.json, "initialData") on the player's first call and then follows what
// the functions change (claims seen, line-ups stored, ...); GetInitialData answers it, so a
// restart of the client reads what the server kept.
//
//   std::string refused;
//   Server::GetInitialDataResponse* state = store.StateOf(call, refused);
//   if (!state) return ServerReply<R>::Refuse(EErrorCodes::INVALID_TITLE_DATA, refused);
//
// The state lives as long as the backend object that serves the functions (the store is made by
// RegisterGameServer); it is not written to the backend's player database.
#pragma once

#include <map>
#include <string>

#include "backend/records/startup_records.h"
#include "platform/sdk/backend/local_backend.h"

namespace zq {

class PlayerStateStore {
 public:
  // The calling player's state; nullptr with `refused` set when the title holds no readable
  // starting state.
  Server::GetInitialDataResponse* StateOf(const sdk::backend::CloudScriptContext& call,
                                          std::string& refused);

  // The title's starting state into `state`; the refusal text, empty on success.
  static std::string ReadStartingState(const sdk::backend::LocalBackend& backend,
                                       Server::GetInitialDataResponse& state);

 private:
  std::map<std::string, Server::GetInitialDataResponse> players_;
};

}  // namespace zq
