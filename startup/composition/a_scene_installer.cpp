/*
 * Ties a scene's container to the life of its installer object, from waking to destruction.
 */
#include "startup/composition/a_scene_installer.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"

namespace zq {

void ASceneInstaller::Awake() {
  di::Container* project = Containers::Project();
  if (project == nullptr) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "Scene installer without a project container: the scene sees only its own "
                         "bindings");
  }
  container_ = std::make_shared<di::Container>(project);
  // Published before InstallBindings runs, so code called from there already finds this container
  // as the scene's.
  Containers::SetScene(container_);
  InstallBindings(*container_);
  container_->FinishInstall();
}

void ASceneInstaller::OnDestroy() {
  // The container is still null if Awake never ran.
  if (unbindWithScene_ && container_) container_->Dispose();
}

}  // namespace zq
