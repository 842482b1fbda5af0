// HomeSceneInstaller: the Home scene's installer, with the two plain installers it runs.
// In order: use cases, signals, models, presenters, store packs, factories, repositories, the
// unit panel's signals, the nav bar's signal, the banner manager, server calls. The groups of
// screens not built yet bind nothing so far; the UI manager (from the locator) and the signals
// are bound. Every binding goes when the scene's object is destroyed.
#pragma once

#include <functional>

#include "platform/di/installer.h"
#include "startup/composition/a_scene_installer.h"

namespace zq {

class HomeSceneInstaller final : public ASceneInstaller {
 public:
  HomeSceneInstaller() : ASceneInstaller(/*unbindWithScene=*/true) {}

  // Bindings of the modules composition does not reach (the match scene's rewards panel), run
  // last on each Home container; set once at start-up.
  using ExtraBindings = std::function<void(di::Container&)>;
  static void SetExtraBindings(ExtraBindings bindings);

 protected:
  void InstallBindings(di::Container& scene) override;

 private:
  static ExtraBindings& ExtraBindingsSlot();
};

// The unit panel's opened and closed signals.
class UnitPanelInstaller final : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

// The bottom navigation bar's tab signal.
class NavBarInstaller final : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
