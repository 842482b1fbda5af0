// sdk::social::ISocialLogin: the social network's login SDK. Initialised once (the answer comes
// on a later frame), it logs the player in with read permissions and hands out an access token,
// which the backend's social login and account link take.
//
//   social.Init([&] { if (social.IsInitialized()) social.ActivateApp(); });
//   social.LogInWithReadPermissions({"public_profile", "email"}, [&](const LoginResult& r) {
//     if (r.AccessToken) UseToken(r.AccessToken->TokenString);   // never logged
//   });
//
// Not for: the backend's own login (sdk::backend).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/time.h"

namespace sdk::social {

struct AccessToken {
  std::string TokenString;  // secret
  std::string UserId;
  base::TimePoint ExpirationTime;
  std::vector<std::string> Permissions;
};

struct LoginResult {
  bool Cancelled = false;
  std::string Error;                 // empty unless the login failed
  std::optional<AccessToken> Token;  // set when a user is logged in afterwards
};

class ISocialLogin {
 public:
  virtual ~ISocialLogin() = default;

  virtual bool IsInitialized() const = 0;
  // Starts the SDK; `onInitComplete` runs on a later frame whether or not it started.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  // The logged-in user's token; nothing when no user is logged in.
  virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
  // The answer comes on a later frame. Before Init has succeeded it fails with an error.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> onResult) = 0;
  virtual void LogOut() = 0;
};

}  // namespace sdk::social
