// InitSceneInstaller: the Init scene's installer: the server caller of the compatible version,
// as a pooled factory. (The compatible-version and crash-reporting use cases are the start-up
// steps' own.) It leaves its container bound when the scene goes.
#pragma once

#include "startup/composition/a_scene_installer.h"

namespace zq {

class InitSceneInstaller final : public ASceneInstaller {
 public:
  InitSceneInstaller() : ASceneInstaller(/*unbindWithScene=*/false) {}

 protected:
  void InstallBindings(di::Container& scene) override;
};

}  // namespace zq
