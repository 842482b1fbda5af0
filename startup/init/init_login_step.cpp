/*
 * Chooses the login to use, starts it, and turns its asynchronous outcome into the step's answer.
 * An incomplete developer login is cleared to the defaults before the call, so Login gets either
 * both credentials or none. On success the player is read from the shared DS_Cache_UserData; on
 * failure the error goes to the flow unchanged.
 */
#include "startup/init/init_login_step.h"

#include "backend/user/ds_cache_user_data.h"
#include "frame/global/app_settings.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "startup/init/p_init_scene.h"
#include "startup/init/uc_authentication.h"

namespace zq {

InitLoginStep::ForcedLogin InitLoginStep::ReadForcedLogin() {
  ForcedLogin forced;
#ifndef NDEBUG
  // Only the exact text "true" turns it on: "True" or "1" keeps the device login, and the
  // credential settings are then not even read.
  forced.enabled = AppSettings::Get(kForceLoginSetting) == "true";
  if (forced.enabled) {
    forced.email = AppSettings::Get(kEmailSetting);
    forced.password = AppSettings::Get(kPasswordSetting);
  }
#endif
  return forced;
}

void InitLoginStep::Run(InitStepResult result) {
  if (P_InitScene* scene = P_InitScene::Current()) scene->SetStatus("login_loggingIn");
  ForcedLogin forced = ReadForcedLogin();
  if (forced.enabled && (forced.email.empty() || forced.password.empty())) {
    LoggerUtil::LogWarning(LoggerTags::Server,
                           "The developer e-mail login lacks its address or password in the "
                           "settings: logging in by device id");
    // Clears the flag together with the strings, so that a lone address or password never reaches
    // Login.
    forced = {};
  }
  // The address and password are never logged.
  LoggerUtil::Log(LoggerTags::Server, forced.enabled
                                          ? "Backend login by the developer e-mail of the settings"
                                          : "Backend login by device id");
  ObjectPool::Get<UC_Authentication>()
      ->Login(forced.enabled, std::move(forced.email), std::move(forced.password), "")
      .OnSuccess([result] {
        auto user = UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
        LoggerUtil::Log(LoggerTags::Server,
                        user->IsNewUser ? "Backend login: created a new player {0} named {1}"
                                        : "Backend login: found the existing player {0} ({1})",
                        user->PlayfabId, user->DisplayName);
        // The scene is looked up again instead of captured in Run, as it may be gone by the time
        // the login answers.
        if (P_InitScene* scene = P_InitScene::Current()) scene->SetPlayerId(user->PlayfabId);
        result.Continue();
      })
      .OnFail([result](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Server, "Backend login failed: " + error.ToString());
        result.Fail(error);
      });
}

}  // namespace zq
