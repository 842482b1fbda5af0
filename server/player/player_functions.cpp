#include "server/player/player_functions.h"

#include <string>

#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;

// The title's starting state, or the refusal text.
std::string ReadStartingState(const sdk::backend::LocalBackend& backend,
                              Server::GetInitialDataResponse& reply) {
  const sdk::backend::Json& title = backend.Title();
  const auto state = title.find("initialData");
  if (state == title.end() || !state->is_object()) {
    return "Title data: initialData is missing or not an object";
  }
  if (Server::ParseResult read = Server::FromJson(ServerFunction::ToRecordJson(*state), reply);
      !read) {
    return "Title data: initialData." + read.ToString();
  }
  return "";
}

}  // namespace

void PlayerFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::ServerRequest, Server::GetInitialDataResponse>(
      backend, "GetInitialData", &PlayerFunctions::GetInitialData);
  ServerFunction::Register<Server::ServerRequest, Server::SyncCurrencyResponse>(
      backend, "SyncCurrencies", &PlayerFunctions::SyncCurrencies);
  ServerFunction::Register<Server::ServerRequest, Server::ServerResponse>(
      backend, "InitializePlayer",
      [](const sdk::backend::CloudScriptContext&, const Server::ServerRequest&)
          -> ServerReply<Server::ServerResponse> { return Server::ServerResponse(); });
}

ServerReply<Server::GetInitialDataResponse> PlayerFunctions::GetInitialData(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  Server::GetInitialDataResponse reply;
  if (std::string refused = ReadStartingState(call.backend, reply); !refused.empty()) {
    return ServerReply<Server::GetInitialDataResponse>::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                                               refused);
  }
  reply.serverTime = call.nowMillis;
  return reply;
}

ServerReply<Server::SyncCurrencyResponse> PlayerFunctions::SyncCurrencies(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  Server::GetInitialDataResponse state;
  if (std::string refused = ReadStartingState(call.backend, state); !refused.empty()) {
    return ServerReply<Server::SyncCurrencyResponse>::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                                             refused);
  }
  Server::SyncCurrencyResponse reply;
  reply.Currencies = state.currencies;
  return reply;
}

}  // namespace zq
