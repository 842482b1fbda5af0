/*
 * Answers social login requests in memory instead of contacting a network. Init and login post
 * their work to a queue, so their callbacks run on a later frame, while LogOut and LogInAlready
 * change the shared token_ at once. A login succeeds only after a queued Init has set
 * initialized_, which needs a non-empty application id.
 */
#include "platform/sdk/social/local_social_login.h"

#include <chrono>

#include "base/time.h"
#include "platform/engine/log/log.h"

namespace sdk::social {

LocalSocialLogin::LocalSocialLogin(SocialSettings settings)
    : settings_(std::move(settings)), queue_("social_login") {}

void LocalSocialLogin::Init(std::function<void()> onInitComplete) {
  ++initRequests_;
  queue_.Post([this, onInitComplete = std::move(onInitComplete)] {
    if (settings_.AppId.empty()) {
      engine::Log::Error("Social login: no application id configured; the SDK does not start");
    } else {
      initialized_ = true;
    }
    if (onInitComplete) onInitComplete();
  });
}

void LocalSocialLogin::ActivateApp() {
  if (initialized_) ++activations_;
}

AccessToken LocalSocialLogin::MakeToken(const std::vector<std::string>& permissions) {
  ++tokenSequence_;
  AccessToken token;
  // The same user always gets the same token, so the backend, which knows the social account
  // by its token, finds the account again at the next login and on another device.
  token.TokenString = "local-social-token-" + settings_.AppId + "-" + userId_;
  token.UserId = userId_;
  // 24 * 60 hours is 60 days, counted from the moment the token is made.
  token.ExpirationTime = base::UtcNow() + std::chrono::hours(24 * 60);
  token.Permissions = permissions;
  return token;
}

void LocalSocialLogin::LogInAlready() {
  token_ = MakeToken({"public_profile", "email"});
}

void LocalSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                std::function<void(const LoginResult&)> onResult) {
  loginRequests_.push_back(permissions);
  // The chosen outcome is taken and reset at the call, so it applies to one request, even one that
  // then fails for lack of Init.
  const LoginOutcome outcome = nextOutcome_;
  nextOutcome_ = LoginOutcome::Granted;
  queue_.Post([this, permissions, outcome, onResult = std::move(onResult)] {
    LoginResult result;
    if (!initialized_) {
      result.Error = "The SDK has not been initialised";
    } else if (outcome == LoginOutcome::Cancelled) {
      result.Cancelled = true;
    } else if (outcome == LoginOutcome::Refused) {
      result.Error = "Login refused";
    } else {
      token_ = MakeToken(permissions);
    }
    // Copied on every path: a cancelled or refused login still reports the token of a user who was
    // already logged in.
    result.Token = token_;
    if (onResult) onResult(result);
  });
}

void LocalSocialLogin::LogOut() {
  ++logOuts_;
  token_.reset();
}

}  // namespace sdk::social
