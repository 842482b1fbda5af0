// ASceneInstaller: the base of the scene-object installers. Added first to a scene's first
// object, it builds the scene's container as a child of the project container when it wakes
// (scene bindings see every global one, and hide a global binding of the same contract inside
// the scene), stores it in Containers as the scene container, runs InstallBindings and finishes
// the container. Installers made with unbindWithScene unbind every binding of their container
// when their object is destroyed, so that the scene's singles are new on every visit; the others
// leave theirs. Containers keeps pointing at the last installed scene's container until the next
// installer runs.
#pragma once

#include <memory>

#include "platform/di/container.h"
#include "platform/engine/component.h"

namespace zq {

class ASceneInstaller : public engine::Component {
 public:
  // The container this installer built (null before it woke).
  di::Container* SceneContainer() const { return container_.get(); }

  void Awake() override;
  void OnDestroy() override;

 protected:
  explicit ASceneInstaller(bool unbindWithScene) : unbindWithScene_(unbindWithScene) {}

  virtual void InstallBindings(di::Container& scene) = 0;

 private:
  bool unbindWithScene_;
  std::shared_ptr<di::Container> container_;
};

}  // namespace zq
