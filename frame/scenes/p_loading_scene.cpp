#include "frame/scenes/p_loading_scene.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/scene_loader.h"

namespace zq {
namespace {

std::shared_ptr<ISceneLoader> BuildSceneLoader() {
  return std::make_shared<SceneLoader>();
}

}  // namespace

void P_LoadingScene::RegisterBuilders() {
  // The UI layer manager's builder joins this one when the UI toolkit exists.
  UniqueInstanceLocator::RegisterClassBuilder<ISceneLoader>(&BuildSceneLoader);
}

void P_LoadingScene::Awake() {
  LoggerUtil::Log(LoggerTags::Default, "Registering the scene loader");
  RegisterBuilders();
}

void P_LoadingScene::Start() {
  UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()->LoadScene(EScene::PreInit);
}

}  // namespace zq
