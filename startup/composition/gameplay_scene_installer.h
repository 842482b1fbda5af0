// GameplaySceneInstaller: the Gameplay scene's installer: data sources, repositories and use
// cases of the half time (bound with the match scene when it is built), then MatchInstaller's
// signals. Every binding goes when the scene's object is destroyed.
#pragma once

#include "platform/di/installer.h"
#include "startup/composition/a_scene_installer.h"

namespace zq {

class GameplaySceneInstaller final : public ASceneInstaller {
 public:
  GameplaySceneInstaller() : ASceneInstaller(/*unbindWithScene=*/true) {}

 protected:
  void InstallBindings(di::Container& scene) override;
};

// The match scene's signals, declared in the Gameplay container; binds nothing else.
class MatchInstaller final : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
