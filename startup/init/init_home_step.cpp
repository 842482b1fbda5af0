#include "startup/init/init_home_step.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/i_scene_loader.h"

namespace zq {

void InitHomeStep::Run(InitStepResult result) {
  LoggerUtil::Log(LoggerTags::Default, "Start-up done: loading Home");
  if (UniqueInstanceLocator::HasBuilder<ISceneLoader>()) {
    UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()->LoadScene(EScene::Home);
  } else {
    LoggerUtil::LogError(LoggerTags::Default, "No scene loader: Home cannot be loaded");
  }
  result.Continue();
}

}  // namespace zq
