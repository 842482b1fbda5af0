// PreInitSceneInstaller: the PreInit scene's installer. It makes the scene's container the
// current one and binds nothing; it leaves its container bound when the scene goes.
#pragma once

#include "startup/composition/a_scene_installer.h"

namespace zq {

class PreInitSceneInstaller final : public ASceneInstaller {
 public:
  PreInitSceneInstaller() : ASceneInstaller(/*unbindWithScene=*/false) {}

 protected:
  void InstallBindings(di::Container&) override {}
};

}  // namespace zq
