#include "screens/home/home_bindings.h"

#include <memory>

#include "economy/claims/claimable.h"
#include "economy/leagues/uc_enroll_league.h"
#include "economy/navigation/uc_home_navigate_to_screen.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"
#include "screens/home/announcements.h"
#include "screens/home/banners.h"
#include "screens/home/home_localized_text.h"
#include "screens/home/home_popups.h"
#include "screens/home/improve_post_roll.h"
#include "screens/home/league_opponent_selection_model.h"
#include "screens/home/match_panels.h"
#include "screens/home/p_home_header.h"
#include "screens/home/p_home_scene.h"
#include "screens/home/p_line_up.h"
#include "screens/home/p_line_up_card_container.h"
#include "screens/home/p_line_up_field.h"
#include "screens/home/p_line_up_widgets.h"
#include "screens/home/p_main.h"
#include "screens/home/p_nav_bar.h"
#include "screens/home/p_placeholder_screen.h"
#include "screens/home/p_screen_navigation.h"
#include "screens/home/p_sell_units.h"
#include "screens/home/p_squad.h"
#include "screens/home/p_squad_displayer.h"
#include "screens/home/p_unit_upgrade.h"
#include "screens/home/uc_update_store_packs_on_banner.h"
#include "screens/home/unit_upgrade_animations.h"
#include "store/packs/store_pack_entity_repository.h"
#include "ui/commands/i_uc_home_navigate_to_screen.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// The navigation commands' way into the home navigation use case.
class HomeNavigateToScreen final : public IUC_HomeNavigateToScreen {
 public:
  // The tab travels on as its integer value, the form UC_HomeNavigateToScreen takes, so the
  // numbers of Server::NavBarTaps matter here and not only its names.
  void NavigateTo(Server::NavBarTaps screen, int32_t section, bool closeAllPopups) override {
    ObjectPool::Get<UC_HomeNavigateToScreen>()->NavigateTo(static_cast<int32_t>(screen), section,
                                                           closeAllPopups);
  }
};

}  // namespace

void InstallHomeScreensBindings(di::Container& scene) {
  scene.Bind<IHomeScreenNavigation>().FromMethod(
      [](di::Container&) -> std::shared_ptr<IHomeScreenNavigation> {
        // The scene component is looked up when the interface is resolved, not while the bindings
        // are installed, so P_HomeScene need not exist yet at that point. Without one the result
        // is null, which callers have to expect.
        P_HomeScene* home = UniqueInstanceLocator::PeekSceneComponent<P_HomeScene>();
        if (home == nullptr) return nullptr;
        // The component belongs to its scene object; the container only lends it out.
        return std::shared_ptr<IHomeScreenNavigation>(std::shared_ptr<void>(), home);
      });
  scene.Bind<IUC_HomeNavigateToScreen>().To<HomeNavigateToScreen>().FromNew().AsSingle();
  // One manager for the whole container: the transient store-pack updates bound below resolve this
  // same object, so they all work on one set of banners.
  scene.Bind<IBannerManager<BannerConfiguration>>()
      .To<BannerManager<BannerConfiguration>>()
      .FromNew()
      .AsSingle();
  // IUseCaseExecutable is a general interface, so the id is what tells this use case apart. The
  // string is a lookup key: changing it here breaks whoever resolves it by the old name.
  scene.Bind<IUseCaseExecutable>().To<UC_OpenStorePackPopup>().FromNew().AsSingle().WithId(
      "UC_OpenStorePackPopup");
  // The store packs' banners, built anew for each update.
  scene.Bind<IUC_UpdateStorePacksOnBanner>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IUC_UpdateStorePacksOnBanner> {
        // The packs are passed as a function, so the repository is looked up each time they are
        // asked for, and a missing one counts as no packs. The banner manager is resolved once, as
        // the use case is built.
        return std::make_shared<UC_UpdateStorePacksOnBanner>(
            [] {
              auto repository = Containers::TryResolve<StorePackEntityRepository>();
              return repository ? repository->GetAll() : std::vector<StorePackEntity*>{};
            },
            c.TryResolve<IBannerManager<BannerConfiguration>>());
      })
      .AsTransient();
  if (!scene.HasBinding<IHomePopups>()) {
    scene.Bind<IHomePopups>().To<LoggingHomePopups>().FromNew().AsSingle();
  }
  if (!scene.HasBinding<IShowListRewardsPopupOutput>()) {
    scene.Bind<IShowListRewardsPopupOutput>().To<LoggingListRewardsOutput>().FromNew().AsSingle();
  }
  // One object serves both announcement outputs. Each interface is checked by itself, so a real
  // popup can be combined with the logging screen, or the other way round.
  auto outputs = std::make_shared<LoggingAnnouncementOutputs>();
  if (!scene.HasBinding<IShowAnnouncementPopupOutpout>()) {
    scene.Bind<IShowAnnouncementPopupOutpout>().FromInstance(outputs);
  }
  if (!scene.HasBinding<IShowAnnouncementsScreenOutput>()) {
    scene.Bind<IShowAnnouncementsScreenOutput>().FromInstance(outputs);
  }
  scene.Bind<IMarkAnnouncementAsRead>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IMarkAnnouncementAsRead> {
        // TryResolve lets the use case be built without IR_Announcements; it then receives null in
        // its place.
        return std::make_shared<UC_MarkAnnouncementAsRead>(c.TryResolve<IR_Announcements>());
      })
      .AsSingle();
  scene.Bind<IShowAnnouncementPopup>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IShowAnnouncementPopup> {
        // This use case is kept as a single, so the output and the UI manager are passed as
        // functions and found anew at each use. Pointers taken here could outlast the UI manager
        // or miss one created later.
        return std::make_shared<UC_ShowAnnouncementPopup>(
            [] { return Containers::TryResolve<IShowAnnouncementPopupOutpout>(); },
            c.Resolve<IMarkAnnouncementAsRead>(),
            []() -> IUIManager* { return UniqueInstanceLocator::PeekSceneComponent<UIManager>(); });
      })
      .AsSingle();
  scene.Bind<IShowAnnouncementsScreen>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IShowAnnouncementsScreen> {
        // IR_Announcements is taken once, when the single is built: if it is absent then, this use
        // case keeps the null. The output is still looked up at each use.
        return std::make_shared<UC_ShowAnnouncementsScreen>(
            [] { return Containers::TryResolve<IShowAnnouncementsScreenOutput>(); },
            c.TryResolve<IR_Announcements>());
      })
      .AsSingle();
  scene.Bind<IShowForcedAnnouncements>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IShowForcedAnnouncements> {
        // Unlike the announcements screen above, this one looks IR_Announcements up at each use,
        // so it also finds one bound after the use case was built. The popup use case comes from
        // the binding above and is shared with other callers.
        return std::make_shared<UC_ShowForcedAnnouncements>(
            c.Resolve<IShowAnnouncementPopup>(),
            [] { return Containers::TryResolve<IR_Announcements>(); });
      })
      .AsSingle();
  // What the opponent selection's rows and re-roll button show, kept while the scene lives.
  scene.Bind<LeagueOpponentSelectionModel>().FromNew().AsSingle();
  // The opponent selection's league re-roll: a new use case for every re-roll.
  if (!scene.HasBinding<ILeagueReRollOpponents>()) {
    scene.Bind<ILeagueReRollOpponents>().FromMethod(
        [](di::Container& c) -> std::shared_ptr<ILeagueReRollOpponents> {
          LeagueUseCaseServices services;
          // Leagues are fetched with Resolve because a re-roll can't do without them. The four
          // services below use TryResolve and may be null, so the use case has to check them
          // before use.
          services.leagues = c.Resolve<IR_Leagues>();
          services.showWindow = c.TryResolve<IUC_ShowWindow>();
          services.localization = c.TryResolve<ILocalizationManager>();
          services.notActivePopup = c.TryResolve<IShowLeagueNotActivePopup>();
          services.leaguesPanel = c.TryResolve<IShowLeaguesPanel>();
          return std::make_shared<UC_LeagueReRollOpponents>(std::move(services));
        });
  }
}

void RegisterHomeComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // P_ScreenNavigation stands for the whole set: once it is registered, a further call returns
  // before registering anything. Registering that one type elsewhere first would leave out all the
  // others.
  if (registry.Find("P_ScreenNavigation") != nullptr) return;
  // The squad rows carry the new-unit badge.
  RegisterClaimComponents();
  // The string is the name the registry finds a type by, as the check above does. It isn't tied to
  // the class name by the compiler, so renaming a class leaves its string, and the templates that
  // use it, unchanged.
  registry.Register<HomeSceneLayout>("HomeSceneLayout");
  registry.Register<HomeLocalizedText>("HomeLocalizedText");
  registry.Register<P_HomeScreenBackground>("P_HomeScreenBackground");
  registry.Register<P_ScreenNavigation>("P_ScreenNavigation");
  registry.Register<P_NavTab>("P_NavTab");
  registry.Register<P_NavBar>("P_NavBar");
  registry.Register<P_PlaceholderScreen>("P_PlaceholderScreen");
  registry.Register<HeaderCurrency>("HeaderCurrency");
  registry.Register<EnergyHeaderCurrency>("EnergyHeaderCurrency");
  registry.Register<P_HomeHeader>("P_HomeHeader");
  registry.Register<P_BestUnit>("P_BestUnit");
  registry.Register<P_ProfileBar>("P_ProfileBar");
  registry.Register<P_Main>("P_Main");
  registry.Register<Banner>("Banner");
  registry.Register<NewsContainer>("NewsContainer");
  registry.Register<P_PlayerSmallProfile>("P_PlayerSmallProfile");
  registry.Register<OpponentSelectionRow>("OpponentSelectionRow");
  registry.Register<P_OpponentSelectionPanel>("P_OpponentSelectionPanel");
  registry.Register<P_MatchMakingPanel>("P_MatchMakingPanel");
  registry.Register<P_MatchProgress>("P_MatchProgress");
  registry.Register<P_SquadDisplayerCardContainer>("P_SquadDisplayerCardContainer");
  registry.Register<P_SquadDisplayerRow>("P_SquadDisplayerRow");
  registry.Register<P_SquadDisplayer>("P_SquadDisplayer");
  registry.Register<P_SellUnits>("P_SellUnits");
  registry.Register<P_UnitDetail>("P_UnitDetail");
  registry.Register<P_ImproveUnitBox>("P_ImproveUnitBox");
  registry.Register<P_PromoteUnitBox>("P_PromoteUnitBox");
  registry.Register<P_RankUpUnitBox>("P_RankUpUnitBox");
  registry.Register<P_UnitUpgrade>("P_UnitUpgrade");
  registry.Register<P_Squad>("P_Squad");
  registry.Register<ClubCrest>("ClubCrest");
  registry.Register<P_ImprovePostRollPanel>("P_ImprovePostRollPanel");
  registry.Register<UnitLevelUpAnimation>("UnitLevelUpAnimation");
  registry.Register<UnitPromoteAnimation>("UnitPromoteAnimation");
  registry.Register<UnitRankUpAnimation>("UnitRankUpAnimation");
  // The line-up editor.
  registry.Register<P_LineUp>("P_LineUp");
  registry.Register<P_LineUpPrefabInstantiator>("P_LineUpPrefabInstantiator");
  registry.Register<LineUpScreenLibrary>("LineUpScreenLibrary");
  registry.Register<LineUpSlotLibrary>("LineUpSlotLibrary");
  registry.Register<UnitTransformGesture>("UnitTransformGesture");
  registry.Register<P_LineUpCardContainer>("P_LineUpCardContainer");
  registry.Register<P_LineUpFieldAreas>("P_LineUpFieldAreas");
  registry.Register<P_LineUpField>("P_LineUpField");
  registry.Register<P_LineUpPowerNumbers>("P_LineUpPowerNumbers");
  registry.Register<P_FormationListItem>("P_FormationListItem");
  registry.Register<P_FormationList>("P_FormationList");
  registry.Register<P_FormationSelector>("P_FormationSelector");
  registry.Register<P_LineUpSelectorItem>("P_LineUpSelectorItem");
  registry.Register<P_LineUpSelector>("P_LineUpSelector");
  registry.Register<P_LineUpChangeView>("P_LineUpChangeView");
  // These two helpers register their own groups of types. They stand behind the check at the top
  // like the rest, so they too are skipped on a repeated call.
  RegisterSubstitutionPopupComponents();
  RegisterSynergyFeedbackComponents();
}

}  // namespace zq
