/*
 * Gathers what the consent platform's calls depend on: an access token from the backend, an
 * advertising id from the device, and a guest id kept in local storage. The first two hand their
 * answer to callbacks that hold their own copies of what they need, while the two storage commands
 * return directly. Loading and saving share two storage keys, one for the guest id and one for the
 * server URL, so a change to one command's keys must be made in the other.
 */
#include "account/plx/plx_local_commands.h"

#include <charconv>

#include "account/plx/i_advertising_id_provider.h"
#include "account/plx/plx_configuration.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/i_local_storage.h"

namespace zq {

// "3600" gives 3600, while " 3600", "+3600" and "3600s" give nothing, because from_chars skips no
// space and takes no plus sign. A minus sign is accepted, so "-1" gives -1.
std::optional<int32_t> GetAccessTokenCommand::ReadExpiresOn(const std::string& text) {
  if (text.empty()) return 0;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both checks are needed: ec reports text without digits or a number past the range, such as
  // 2147483648, while ptr != end catches characters left over after a valid number.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void GetAccessTokenCommand::Execute(const GetAccessTokenRequest& request) {
  telemetry_.Request(
      "Configuration: " +
      (request.Configuration ? request.Configuration->ToString() : std::string()) +
      ", WebRequestSystem: " + (request.WebRequestSystem ? "IWebRequestSystem" : "none"));
  const std::string method =
      request.Configuration ? request.Configuration->EndPoints.Login : PlxEndPoints().Login;
  auto caller = ObjectPool::Get<COM_CallMethodOnServer<Server::GetPlxTokenResponse>>();
  // The handlers copy the telemetry helper and the callbacks instead of holding `this`, so they
  // stay valid if the command is destroyed before the reply arrives.
  caller->Call(method, nullptr, CallOptions::NoWaitingServerScreen)
      .OnSuccess([telemetry = telemetry_, onSuccess = onSuccess_,
                  onError = onError_](const Server::GetPlxTokenResponse& reply) {
        std::optional<int32_t> expiresOn = ReadExpiresOn(reply.PlxResponse.expires_on);
        // The first failed check sets the text, and a non-empty text ends the handler before
        // success can be reported. An empty expiry passes as 0, but a reply without a token,
        // address or application id is refused.
        std::string error;
        if (!expiresOn) {
          error = "Unreadable token expiry '" + reply.PlxResponse.expires_on + "'";
        } else if (reply.PlxResponse.access_token.empty()) {
          error = "The token reply holds no token";
        } else if (reply.Config.ServerUrl.empty() || reply.Config.AppIds.GetAppId().empty()) {
          error = "The token reply names no platform address or application";
        }
        if (!error.empty()) {
          telemetry.Error(error);
          if (onError) onError(error);
          return;
        }
        // The text forms leave the token out.
        telemetry.Response(reply.ToString());
        GetAccessTokenResponse response;
        response.AccessToken.Type = reply.PlxResponse.token_type;
        response.AccessToken.Token = reply.PlxResponse.access_token;
        response.AccessToken.ExpiresOnTimestamp = *expiresOn;
        response.AppId = reply.Config.AppIds.GetAppId();
        response.ServerUrl = reply.Config.ServerUrl;
        response.ConfigDebug = reply.Config.Debug;
        if (onSuccess) onSuccess(response);
      })
      .OnFail([telemetry = telemetry_, onError = onError_](const ZqError& error) {
        const std::string text = error.ToString();
        telemetry.Error(text);
        if (onError) onError(text);
      });
}

void RequestAdvertisingIdCommand::Execute(const AdvertisingIdRequest& request) {
  telemetry_.Request("GeneralConfiguration: " +
                     (request.Configuration ? request.Configuration->ToString() : std::string()));
  // Every path of Execute ends here, with an empty id standing for no id. It is captured by value
  // because the provider may call back after Execute has returned.
  auto complete = [telemetry = telemetry_, onSuccess = onSuccess_](const std::string& id) {
    telemetry.Response(id);
    if (onSuccess) onSuccess(AdvertisingIdResponse{id});
  };
  if (request.Configuration &&
      request.Configuration->GeneralConfiguration.ConfigDebug.HasToCreateNewUser) {
    complete(std::string());
    return;
  }
  std::shared_ptr<IAdvertisingIdProvider> provider;
  if (di::Container* project = Containers::Project()) {
    provider = project->TryResolve<IAdvertisingIdProvider>();
  }
  // False covers both a missing provider and one that declines the request, and the empty answer
  // is then given below. A provider that returns false must not also run the callback, or
  // onSuccess would be called twice.
  const bool asked =
      provider &&
      provider->RequestAdvertisingIdAsync(
          [complete](const std::string& id, bool trackingEnabled, const std::string& error) {
            // An id counts only with no error, tracking allowed and a value other than kZeroId.
            // Disabled tracking takes the warning path too, so the logged error can be empty.
            if (error.empty() && trackingEnabled && !id.empty() && id != kZeroId) {
              complete(id);
              return;
            }
            LoggerUtil::LogWarning(LoggerTags::Default, "Error getting advertising id{0}", error);
            complete(std::string());
          });
  if (!asked) complete(std::string());
}

LoadGuestIdResponse LoadGuestIdCommand::Execute(const LoadGuestIdRequest& request) {
  LoadGuestIdResponse response;
  if (!request.Configuration || !request.LocalStorage) return response;
  const PlxGeneralConfiguration& general = request.Configuration->GeneralConfiguration;
  const bool createNew = general.ConfigDebug.HasToCreateNewUser;
  telemetry_.Request(BoolText(createNew));
  // The saved URL must equal the configured one exactly; even a trailing slash makes a different
  // server and leaves the guest id empty.
  if (request.LocalStorage->GetString(general.ServerStorageKey, "") != general.ServerUrl) {
    return response;
  }
  if (!createNew) response.GuestId = request.LocalStorage->GetString(general.GuestIdStorageKey, "");
  telemetry_.Response(response.GuestId);
  return response;
}

// Writes the id together with the URL it belongs to, since LoadGuestIdCommand ignores an id whose
// saved URL differs. Without a configuration or storage nothing is written and no error is given.
NoCommandResponse SaveGuestIdCommand::Execute(const SaveGuestIdRequest& request) {
  if (!request.Configuration || !request.LocalStorage) return {};
  const PlxGeneralConfiguration& general = request.Configuration->GeneralConfiguration;
  request.LocalStorage->SetString(general.GuestIdStorageKey, request.GuestId);
  request.LocalStorage->SetString(general.ServerStorageKey, general.ServerUrl);
  return {};
}

}  // namespace zq
