#include "startup/composition/home_scene_installer.h"

#include "economy/album/uc_show_not_available_pop_up.h"
#include "economy/gacha/uc_resume_boxed_gacha.h"
#include "economy/gacha/uc_resume_roulette.h"
#include "economy/leagues/uc_show_league_not_active_popup.h"
#include "economy/rewards/uc_consume_pending_rewards.h"
#include "economy/rewards/uc_resume_multiple_rewards.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/di/signal_bus.h"
#include "screens/collection/collection_bindings.h"
#include "screens/competition/competition_bindings.h"
#include "screens/gacha/gacha_screens_bindings.h"
#include "screens/gacha/market_bindings.h"
#include "screens/home/home_bindings.h"
#include "startup/composition/boxed_gacha_surroundings.h"
#include "startup/composition/composition_signals.h"
#include "startup/composition/economy_scene_bindings.h"
#include "startup/composition/store_scene_bindings.h"
#include "store/packs/uc_restore_store_pack_purchase.h"
#include "ui/input/go_back_home_signal.h"
#include "ui/manager/ui_manager.h"

namespace zq {

void HomeSceneInstaller::InstallBindings(di::Container& scene) {
  // 1. Use cases: the rest of the gacha, line-up, energy, league, album and announcement use
  //    cases come with their screens. The UI manager is the scene's unique component.
  scene.Bind<IUIManager>().FromMethod([](di::Container&) -> std::shared_ptr<IUIManager> {
    UIManager* manager = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
    if (manager == nullptr) return nullptr;
    // The component belongs to its scene object; the container only lends it out.
    return std::shared_ptr<IUIManager>(std::shared_ptr<void>(), manager);
  });
  InstallHomeEconomyBindings(scene);
  InstallHomeStoreBindings(scene);
  // The reward popups, the resume of pending rewards and the popups of the leagues and the
  // album, one per resolve; their screens' output ports are looked up when they show.
  scene.Bind<IShowListRewardsPopup>().FromMethod(
      [](di::Container&) -> std::shared_ptr<IShowListRewardsPopup> {
        return std::make_shared<UC_ShowListRewardsPopup>(
            [] { return Containers::TryResolve<IShowListRewardsPopupOutput>(); });
      });
  scene.Bind<IUC_ConsumePendingRewards>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IUC_ConsumePendingRewards> {
        PendingRewardResumers resumers;
        std::shared_ptr<IShowListRewardsPopup> list = c.Resolve<IShowListRewardsPopup>();
        resumers.multipleRewards = [list](const Server::RewardInfo& reward) {
          std::make_shared<UC_ResumeMultipleRewards>(list)->Resume(reward);
        };
        std::shared_ptr<UC_RestoreStorePackPurchase> restore =
            c.Resolve<UC_RestoreStorePackPurchase>();
        resumers.storePackRestore = [restore](const Server::RewardInfo&) { restore->Restore(); };
        std::shared_ptr<IUC_ResumeBoxedGacha> box = c.TryResolve<IUC_ResumeBoxedGacha>();
        if (box) {
          resumers.boxedGacha = [box](const Server::RewardInfo& reward) {
            box->ResumeBoxedGacha(reward);
          };
        }
        std::shared_ptr<IUC_ResumeRoulette> wheel = c.TryResolve<IUC_ResumeRoulette>();
        if (wheel) {
          resumers.roulette = [wheel](const Server::RewardInfo& reward) {
            wheel->ResumeRoulette(reward);
          };
        }
        return std::make_shared<UC_ConsumePendingRewards>(
            c.Resolve<IUC_ShowWindow>(), c.Resolve<ILocalizationManager>(),
            std::make_shared<ConsumePendingRewardsFactory>(std::move(resumers)));
      });
  scene.Bind<IShowLeagueNotActivePopup>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IShowLeagueNotActivePopup> {
        return std::make_shared<UC_ShowLeagueNotActivePopup>(c.Resolve<IUC_ShowWindow>(),
                                                             c.Resolve<ILocalizationManager>());
      });
  scene.Bind<IShowNotAvailablePopUp>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IShowNotAvailablePopUp> {
        return std::make_shared<UC_ShowNotAvailablePopUp>(c.Resolve<IUC_ShowWindow>(),
                                                          c.Resolve<ILocalizationManager>());
      });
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
  // 10.-11. The home screens: navigation, the banner manager, the announcements; the collection
  // screens first, so that their popups win over the home screens' stand-ins.
  InstallCollectionScreensBindings(scene);
  InstallHomeScreensBindings(scene);
  // The gacha screens: the prize wheel as the gacha use cases' output.
  InstallGachaScreensBindings(scene);
  scene.Bind<IBoxedGachaPanelSurroundings>().To<HomeBoxedGachaSurroundings>().FromNew().AsSingle();
  InstallMarketBindings(scene);
  // The league screens: the leagues panel, the league line-up and the collecting of rewards.
  InstallLeaguesScreensBindings(scene);
  if (ExtraBindingsSlot()) ExtraBindingsSlot()(scene);
}

HomeSceneInstaller::ExtraBindings& HomeSceneInstaller::ExtraBindingsSlot() {
  static ExtraBindings bindings;
  return bindings;
}

void HomeSceneInstaller::SetExtraBindings(ExtraBindings bindings) {
  ExtraBindingsSlot() = std::move(bindings);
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
