// InitLoginStep: the start-up flow's backend login. It logs in by device id and names a new
// player (UC_Authentication), and logs the outcome under the Server tag: a new player created
// and named, an existing player found, or the login's or the naming's error, which fails the
// step. The scene shows the player's id once known.
//
// Development builds log in with the developer's e-mail and password instead when the
// deployment settings say so ("developer.forceLogin": "true", with "developer.email" and
// "developer.password"); the program has no built-in credentials and never logs them. Release
// builds never read those settings.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitLoginStep final : public IInitStep {
 public:
  static constexpr const char* kForceLoginSetting = "developer.forceLogin";
  static constexpr const char* kEmailSetting = "developer.email";
  static constexpr const char* kPasswordSetting = "developer.password";

  struct ForcedLogin {
    bool enabled = false;
    std::string email;
    std::string password;
  };
  // The forced login of the settings (never enabled in a release build).
  static ForcedLogin ReadForcedLogin();

  std::string Name() const override { return "login"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
