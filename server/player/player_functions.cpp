#include "server/player/player_functions.h"

#include <string>

#include "server/common/server_function.h"

namespace zq {

namespace {
using Server::EErrorCodes;
}  // namespace

void PlayerFunctions::Register(sdk::backend::LocalBackend& backend,
                               std::shared_ptr<PlayerStateStore> store) {
  ServerFunction::Register<Server::ServerRequest, Server::GetInitialDataResponse>(
      backend, "GetInitialData",
      [store](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request) {
        return GetInitialData(*store, call, request);
      });
  ServerFunction::Register<Server::ServerRequest, Server::SyncCurrencyResponse>(
      backend, "SyncCurrencies",
      [store](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request) {
        return SyncCurrencies(*store, call, request);
      });
  ServerFunction::Register<Server::ServerRequest, Server::ServerResponse>(
      backend, "InitializePlayer",
      [](const sdk::backend::CloudScriptContext&, const Server::ServerRequest&)
          -> ServerReply<Server::ServerResponse> { return Server::ServerResponse(); });
}

ServerReply<Server::GetInitialDataResponse> PlayerFunctions::GetInitialData(
    PlayerStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ServerRequest&) {
  std::string refused;
  const Server::GetInitialDataResponse* state = store.StateOf(call, refused);
  if (!state) {
    return ServerReply<Server::GetInitialDataResponse>::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                                               refused);
  }
  Server::GetInitialDataResponse reply = *state;
  reply.serverTime = call.nowMillis;
  return reply;
}

ServerReply<Server::SyncCurrencyResponse> PlayerFunctions::SyncCurrencies(
    PlayerStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ServerRequest&) {
  std::string refused;
  const Server::GetInitialDataResponse* state = store.StateOf(call, refused);
  if (!state) {
    return ServerReply<Server::SyncCurrencyResponse>::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                                             refused);
  }
  Server::SyncCurrencyResponse reply;
  reply.Currencies = state->currencies;
  return reply;
}

}  // namespace zq
