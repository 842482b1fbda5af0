/*
 * Gives the Gameplay scene's container its signal bus, the match signals and the object that keeps
 * the screen awake, which is bound under the two lifecycle interfaces and not under its own class.
 */
#include "startup/composition/gameplay_scene_installer.h"

#include "account/device/gameplay_screen_sleep.h"
#include "platform/di/signal_bus.h"
#include "startup/composition/composition_signals.h"

namespace zq {

void GameplaySceneInstaller::InstallBindings(di::Container& scene) {
  // MatchInstaller resolves the bus to declare its signals, so the bus has to be installed first.
  di::InstallSignalBus(scene);
  di::Install<MatchInstaller>(scene);
  // The screen stays awake while the match scene is up.
  scene.Bind<di::IInitializable, di::IDisposable>().To<GameplayScreenSleep>().AsSingle();
}

void MatchInstaller::InstallBindings() {
  auto bus = GetContainer().Resolve<di::SignalBus>();
  bus->DeclareSignalOptional<MatchPlayFinishedSignal>();
  bus->DeclareSignal<PauseMatchSignal>();
  bus->DeclareSignal<ResumeMatchSignal>();
  bus->DeclareSignalOptional<MatchTimeEndedSignal>();
  bus->DeclareSignalOptional<HalfTimeStatsAnimationCompletedSignal>();
  bus->DeclareSignalOptional<MatchEndedSignal>();
}

}  // namespace zq
