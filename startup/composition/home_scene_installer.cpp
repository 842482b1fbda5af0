#include "startup/composition/home_scene_installer.h"

#include "frame/locator/unique_instance_locator.h"
#include "platform/di/signal_bus.h"
#include "startup/composition/composition_signals.h"
#include "startup/composition/economy_scene_bindings.h"
#include "ui/input/go_back_home_signal.h"
#include "ui/manager/ui_manager.h"

namespace zq {

void HomeSceneInstaller::InstallBindings(di::Container& scene) {
  // 1. Use cases: the gacha, line-up, energy, league, album and announcement use cases come with
  //    their screens. The UI manager is the scene's unique component.
  scene.Bind<IUIManager>().FromMethod([](di::Container&) -> std::shared_ptr<IUIManager> {
    UIManager* manager = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
    if (manager == nullptr) return nullptr;
    // The component belongs to its scene object; the container only lends it out.
    return std::shared_ptr<IUIManager>(std::shared_ptr<void>(), manager);
  });
  InstallHomeEconomyBindings(scene);
  // 2. Signals.
  di::InstallSignalBus(scene);
  auto bus = scene.Resolve<di::SignalBus>();
  bus->DeclareSignalOptional<BoxGachaShuffleAnimationEndedSignal>();
  bus->DeclareSignal<TopCurrenciesBarSignal>();
  bus->DeclareSignal<TopCurrenciesBarBuyButtonsSignal>();
  bus->DeclareSignal<BottomNavBarSignal>();
  bus->DeclareSignalOptional<GoBackHomeSignal>();
  // 3.-7. Models, presenters, store packs, factories and repositories come with their screens.
  // 8.
  di::Install<UnitPanelInstaller>(scene);
  // 9.
  di::Install<NavBarInstaller>(scene);
  // 10.-11. The banner manager and the server calls come with the home screens.
}

void UnitPanelInstaller::InstallBindings() {
  auto bus = GetContainer().Resolve<di::SignalBus>();
  bus->DeclareSignalOptional<UnitPanelClosedSignal>();
  bus->DeclareSignalOptional<UnitPanelOpenedSignal>();
}

void NavBarInstaller::InstallBindings() {
  GetContainer().Resolve<di::SignalBus>()->DeclareSignalOptional<OnTabSelectedSignal>();
}

}  // namespace zq
