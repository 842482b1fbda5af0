/*
 * Keeps at most one builder per scene: Register checks and stores it, Find looks it up.
 */
#include "frame/scenes/scene_registry.h"

#include "frame/logging/logger_util.h"

namespace zq {

bool SceneRegistry::Register(EScene scene, SceneBuilder builder) {
  const auto index = static_cast<int32_t>(scene);
  // Relies on Splash being the lowest and Empty the highest scene value of the build.
  if (index < static_cast<int32_t>(EScene::Splash) || index > static_cast<int32_t>(EScene::Empty)) {
    LoggerUtil::LogError(LoggerTags::Navigation,
                         "Scene {0} is not part of the build: not registered", ESceneName(scene));
    return false;
  }
  if (!builder) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Scene {0} registered without a builder",
                         ESceneName(scene));
    return false;
  }
  builders_[scene] = std::move(builder);
  return true;
}

const SceneRegistry::SceneBuilder* SceneRegistry::Find(EScene scene) const {
  auto it = builders_.find(scene);
  // Points into the map, so it stays valid when other scenes are registered later.
  return it != builders_.end() ? &it->second : nullptr;
}

}  // namespace zq
