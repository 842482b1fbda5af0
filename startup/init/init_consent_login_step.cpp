/*
 * Logs in through the bound IAuthenticationSystem and continues on success; a missing binding or a
 * failed login goes to InitUtils::ConsentPlatformError, which is handed the result. Each of these
 * paths hides the waiting screen first, before an error is reported or the next step starts,
 * because InitBundlesStep may have left it up.
 */
#include "startup/init/init_consent_login_step.h"

#include "account/plx/i_authentication_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "startup/init/init_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {
// The waiting screen of a silent download stays up until here.
void HideWaitingScreen() {
  // The hide request is made even when no silent download showed the screen, so it must not be
  // taken as a sign that one ran.
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->HideWaitingToServerScreen();
  }
}
}  // namespace

void InitConsentLoginStep::Run(InitStepResult result) {
  auto authentication = Containers::TryResolve<IAuthenticationSystem>();
  if (!authentication) {
    HideWaitingScreen();
    InitUtils::ConsentPlatformError("no consent-platform login is bound", result);
    return;
  }
  LoggerUtil::Log(LoggerTags::Default, "Consent platform: logging in");
  authentication->Login(
      [result] {
        HideWaitingScreen();
        LoggerUtil::Log(LoggerTags::Default, "Consent platform: logged in");
        result.Continue();
      },
      [result](const std::string& error) {
        HideWaitingScreen();
        InitUtils::ConsentPlatformError("login failed: " + error, result);
      });
}

}  // namespace zq
