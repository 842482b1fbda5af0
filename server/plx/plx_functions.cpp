/*
 * Answers the client's request for a platform token from settings fixed at registration and the
 * call's clock; the player's stored data plays no part.
 */
#include "server/plx/plx_functions.h"

#include "server/common/server_function.h"

namespace zq {

void PlxFunctions::Register(sdk::backend::LocalBackend& backend, PlxTokenSettings settings) {
  // The settings are moved into the callback, so the caller's own copy need not outlive Register.
  ServerFunction::Register<Server::ServerRequest, Server::GetPlxTokenResponse>(
      backend, "GetPlxToken",
      [settings = std::move(settings)](const sdk::backend::CloudScriptContext& call,
                                       const Server::ServerRequest&) {
        return GetPlxToken(settings, call);
      });
}

ServerReply<Server::GetPlxTokenResponse> PlxFunctions::GetPlxToken(
    const PlxTokenSettings& settings, const sdk::backend::CloudScriptContext& call) {
  // Calling an empty std::function throws, so a missing issuer is refused here, together with a
  // missing URL, before the reply is built.
  if (settings.serverUrl.empty() || !settings.issueToken) {
    return ServerReply<Server::GetPlxTokenResponse>::Refuse(Server::EErrorCodes::UNKNOWN,
                                                            "No consent platform is configured");
  }
  // The reply's times are whole seconds written as text: at 10,500 ms with a lifetime of 3600,
  // not_before is "10" and expires_on is "3610".
  const int64_t nowSeconds = call.nowMillis / 1000;
  Server::GetPlxTokenResponse response;
  response.PlxResponse.token_type = "Bearer";
  response.PlxResponse.expires_in = std::to_string(settings.lifetimeSeconds);
  response.PlxResponse.ext_expires_in = std::to_string(settings.lifetimeSeconds);
  response.PlxResponse.expires_on = std::to_string(nowSeconds + settings.lifetimeSeconds);
  response.PlxResponse.not_before = std::to_string(nowSeconds);
  response.PlxResponse.resource = settings.serverUrl;
  response.PlxResponse.access_token = settings.issueToken();
  response.Config.ServerUrl = settings.serverUrl;
  response.Config.AppIds.Android = settings.androidAppId;
  response.Config.AppIds.IOS = settings.iosAppId;
  response.Config.Debug.HasToCreateNewUser = settings.hasToCreateNewUser;
  return response;
}

}  // namespace zq
