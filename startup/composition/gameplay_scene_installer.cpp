#include "startup/composition/gameplay_scene_installer.h"

#include "platform/di/signal_bus.h"
#include "startup/composition/composition_signals.h"
#include "startup/composition/economy_scene_bindings.h"

namespace zq {

void GameplaySceneInstaller::InstallBindings(di::Container& scene) {
  InstallGameplayEconomyBindings(scene);
  di::InstallSignalBus(scene);
  di::Install<MatchInstaller>(scene);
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
