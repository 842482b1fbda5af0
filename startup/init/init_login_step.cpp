#include "startup/init/init_login_step.h"

#include "backend/user/ds_cache_user_data.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "startup/init/uc_authentication.h"

namespace zq {

void InitLoginStep::Run(InitStepResult result) {
  LoggerUtil::Log(LoggerTags::Server, "Backend login by device id");
  ObjectPool::Get<UC_Authentication>()
      ->Login(false, "", "", "")
      .OnSuccess([result] {
        auto user = UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
        LoggerUtil::Log(LoggerTags::Server,
                        user->IsNewUser ? "Backend login: created a new player {0} named {1}"
                                        : "Backend login: found the existing player {0} ({1})",
                        user->PlayfabId, user->DisplayName);
        result.Continue();
      })
      .OnFail([result](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Server, "Backend login failed: " + error.ToString());
        result.Fail(error);
      });
}

}  // namespace zq
