/*
 * Answers with the time the call context already carries, so it loads no player state, reads
 * nothing from the request and has no refusal of its own.
 */
#include "server/time/time_functions.h"

#include "server/common/server_function.h"

namespace zq {

void TimeFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::ServerRequest, Server::GetServerTimeResponse>(
      backend, "GetServerTime", &TimeFunctions::GetServerTime);
}

ServerReply<Server::GetServerTimeResponse> TimeFunctions::GetServerTime(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  Server::GetServerTimeResponse response;
  response.serverTime = call.nowMillis;
  return response;
}

}  // namespace zq
