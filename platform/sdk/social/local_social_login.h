// sdk::social::LocalSocialLogin: the social login stand-in. It starts when its settings name an
// application id, and logs in as one local user (kLocalUserId unless a test picks another) whose
// token it makes up: the same text for the same user at every login, valid for 60 days of the
// engine's clock. Tests choose how the next login ends
// (granted, cancelled by the player, refused with an error) and read what was asked.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdk/common/frame_queue.h"
#include "platform/sdk/common/sdk_settings.h"
#include "platform/sdk/social/social_login.h"

namespace sdk::social {

enum class LoginOutcome : int32_t { Granted = 0, Cancelled = 1, Refused = 2 };

class LocalSocialLogin : public ISocialLogin {
 public:
  static constexpr const char* kLocalUserId = "local-social-user";

  explicit LocalSocialLogin(SocialSettings settings);

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  bool IsLoggedIn() const override { return token_.has_value(); }
  std::optional<AccessToken> CurrentAccessToken() const override { return token_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> onResult) override;
  void LogOut() override;

  // Test controls.
  void SetNextLoginOutcome(LoginOutcome outcome) { nextOutcome_ = outcome; }
  // The social user of the next logins (another person on this device).
  void SetUserId(std::string userId) { userId_ = std::move(userId); }
  // A user already logged in from an earlier run (the SDK keeps its login).
  void LogInAlready();

  // What was asked.
  int InitRequests() const { return initRequests_; }
  int Activations() const { return activations_; }
  int LogOuts() const { return logOuts_; }
  const std::vector<std::vector<std::string>>& LoginRequests() const { return loginRequests_; }

 private:
  AccessToken MakeToken(const std::vector<std::string>& permissions);

  SocialSettings settings_;
  FrameQueue queue_;
  bool initialized_ = false;
  int initRequests_ = 0;
  int activations_ = 0;
  int logOuts_ = 0;
  int64_t tokenSequence_ = 0;
  LoginOutcome nextOutcome_ = LoginOutcome::Granted;
  std::string userId_ = kLocalUserId;
  std::optional<AccessToken> token_;
  std::vector<std::vector<std::string>> loginRequests_;
};

}  // namespace sdk::social
