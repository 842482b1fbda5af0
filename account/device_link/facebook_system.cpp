/*
 * Wraps the social login SDK so that each request ends in either a success or a failure callback.
 * An SDK that is null or not initialized fails Login at once, so Initialize has to succeed first.
 * Pending SDK callbacks hold the SDK weakly: a strong pointer kept inside the SDK's own callback
 * could keep it alive for ever.
 */
#include "account/device_link/facebook_system.h"

#include "base/time.h"
#include "frame/logging/logger_util.h"

namespace zq {

FacebookSystem::FacebookSystem(Configuration configuration,
                               std::shared_ptr<sdk::social::ISocialLogin> sdk)
    : configuration_(std::move(configuration)), sdk_(std::move(sdk)) {
  LoggerUtil::Log(LoggerTags::Default, "Started FacebookSystem");
}

bool FacebookSystem::IsTheUserLoggedIn() const {
  return sdk_ && sdk_->IsInitialized() && sdk_->IsLoggedIn();
}

void FacebookSystem::Initialize(std::function<void()> onSuccess, std::function<void()> onFail) {
  if (!sdk_) {
    if (onFail) onFail();
    return;
  }
  if (sdk_->IsInitialized()) {
    sdk_->ActivateApp();
    if (onSuccess) onSuccess();
    return;
  }
  std::weak_ptr<sdk::social::ISocialLogin> weak = sdk_;
  sdk_->Init([weak, onSuccess = std::move(onSuccess), onFail = std::move(onFail)] {
    auto sdk = weak.lock();
    // Init's callback carries no result, so the SDK's state is asked to tell success from failure.
    if (sdk && sdk->IsInitialized()) {
      sdk->ActivateApp();
      if (onSuccess) onSuccess();
    } else if (onFail) {
      onFail();
    }
  });
}

void FacebookSystem::Login(std::function<void(const std::string&)> onSuccess,
                           std::function<void()> onFail) {
  if (!sdk_ || !sdk_->IsInitialized()) {
    if (onFail) onFail();
    return;
  }
  // Avoids showing the login again to a user who is already in. Without a current token the code
  // falls through to a fresh login.
  if (sdk_->IsLoggedIn()) {
    auto token = sdk_->CurrentAccessToken();
    if (token) {
      if (onSuccess) onSuccess(token->TokenString);
      return;
    }
  }
  std::weak_ptr<sdk::social::ISocialLogin> weak = sdk_;
  sdk_->LogInWithReadPermissions(
      configuration_.Permissions, [weak, onSuccess = std::move(onSuccess),
                                   onFail = std::move(onFail)](const sdk::social::LoginResult&) {
        auto sdk = weak.lock();
        // The LoginResult is not looked at: the outcome is judged by the SDK's state, so a login
        // that leaves no user or no token ends in onFail.
        auto token = sdk && sdk->IsLoggedIn() ? sdk->CurrentAccessToken() : std::nullopt;
        if (!token) {
          if (onFail) onFail();
          return;
        }
        // The token itself is a secret and stays out of the log.
        LoggerUtil::Log(LoggerTags::Default, "Storefront user: {0}", token->UserId);
        LoggerUtil::Log(LoggerTags::Default, "Storefront token expires: {0}",
                        base::FormatIso8601(token->ExpirationTime));
        for (const std::string& permission : token->Permissions) {
          LoggerUtil::Log(LoggerTags::Default, "Storefront permission: {0}", permission);
        }
        if (onSuccess) onSuccess(token->TokenString);
      });
}

void FacebookSystem::LogOut() {
  if (sdk_ && sdk_->IsInitialized()) sdk_->LogOut();
}

}  // namespace zq
