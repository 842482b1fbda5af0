/*
 * Wires the league screens' models, presenters and use cases so that they meet through interfaces.
 * A use case that has something to show is given a function returning its outputs, and that
 * function resolves the presenter by its output interface when called. Models and presenters are
 * bound AsSingle because the parties must share one state: a presenter writes to the same model
 * that others resolve from the container. IR_Leagues and several optional services are resolved
 * here without being bound here, so the required ones must be bound by the time a factory runs.
 */
#include "screens/competition/competition_bindings.h"

#include "backend/competitions/r_tours.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "economy/claims/i_claimable_manager.h"
#include "economy/leagues/uc_collect_league_rewards.h"
#include "economy/leagues/uc_enroll_league.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "economy/leagues/uc_show_league_not_active_popup.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/i_server_time_system.h"
#include "screens/competition/league_line_up_panel.h"
#include "screens/competition/league_rewards_panel.h"
#include "screens/competition/leagues_panel_model.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

void InstallLeaguesScreensBindings(di::Container& scene) {
  scene.Bind<LeaguesPanelModel>().FromNew().AsSingle();
  // One presenter answers under its own type and under the output interface. With separate
  // instances, the use case would report to a presenter that others in the scene do not hold.
  scene.Bind<LeaguesPanelPresenter, IShowLeaguesPanelOutput>()
      .To<LeaguesPanelPresenter>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<LeaguesPanelPresenter>(c.Resolve<LeaguesPanelModel>(),
                                                       &IServerTimeSystem::NowOrDeviceClock);
      })
      .AsSingle();
  scene.Bind<IShowLeaguesPanel>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IShowLeaguesPanel> {
        // The output function is handed to the use case and runs after this factory has returned,
        // so it captures the container's address, not the reference parameter. The container must
        // therefore outlive the use case.
        di::Container* container = &c;
        return std::make_shared<UC_ShowLeaguesPanel>(
            c.Resolve<IR_Leagues>(), &IServerTimeSystem::NowOrDeviceClock,
            [container]() -> std::vector<std::shared_ptr<IShowLeaguesPanelOutput>> {
              return {container->Resolve<IShowLeaguesPanelOutput>()};
            });
      });
  // Showing and removing a league's line-up are two interfaces of one builder instance. Leaving a
  // league asks for the removing side, and collecting rewards takes it too.
  scene.Bind<IShowLineUpBuilder, IRemoveLineUpForLeague>()
      .To<UC_LineUpBuilder>()
      .FromMethod([](di::Container& c) {
        di::Container* container = &c;
        return std::make_shared<UC_LineUpBuilder>(
            c.Resolve<IR_Leagues>(), UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>(),
            [container]() -> std::vector<std::shared_ptr<IShowLineUpBuilderOutput>> {
              return {container->Resolve<IShowLineUpBuilderOutput>()};
            });
      })
      .AsSingle();
  scene.Bind<LeagueLineUpPanelModel>().FromNew().AsSingle();
  // The presenter is the output of two use cases, the builder that opens the panel and the
  // enrolment that closes it. Both must reach the instance that keeps the data of the open league.
  scene.Bind<LeagueLineUpPanelPresenter, IShowLineUpBuilderOutput, IUserHasEnrolledInLeagueOutput>()
      .To<LeagueLineUpPanelPresenter>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<LeagueLineUpPanelPresenter>(c.Resolve<LeagueLineUpPanelModel>());
      })
      .AsSingle();
  scene.Bind<IUC_EnrollLeague>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IUC_EnrollLeague> {
        di::Container* container = &c;
        LeagueUseCaseServices services;
        services.leagues = c.Resolve<IR_Leagues>();
        // Resolve marks what enrolment cannot be built without. TryResolve leaves a service empty
        // when the scene has no binding for it, so enrolment can still be constructed there.
        services.showWindow = c.TryResolve<IUC_ShowWindow>();
        services.localization = c.TryResolve<ILocalizationManager>();
        services.notActivePopup = c.TryResolve<IShowLeagueNotActivePopup>();
        services.opponentSelection = c.TryResolve<IShowLeagueOpponentSelectionPanel>();
        services.leaguesPanel = c.TryResolve<IShowLeaguesPanel>();
        services.enrolledOutputs =
            [container]() -> std::vector<std::shared_ptr<IUserHasEnrolledInLeagueOutput>> {
          return {container->Resolve<IUserHasEnrolledInLeagueOutput>()};
        };
        return std::make_shared<UC_EnrollLeague>(std::move(services));
      });
  scene.Bind<LeagueRewardsPanelModel>().FromNew().AsSingle();
  scene.Bind<LeagueRewardsPanelPresenter, IShowLeagueRewardsOutput>()
      .To<LeagueRewardsPanelPresenter>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<LeagueRewardsPanelPresenter>(c.Resolve<LeagueRewardsPanelModel>());
      })
      .AsSingle();
  scene.Bind<IShowLeagueReward>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IShowLeagueReward> {
        di::Container* container = &c;
        return std::make_shared<UC_ShowLeagueRewardsPanel>(
            c.Resolve<IR_Leagues>(),
            [container]() -> std::vector<std::shared_ptr<IShowLeagueRewardsOutput>> {
              return {container->Resolve<IShowLeagueRewardsOutput>()};
            });
      });
  scene.Bind<ICollectLeagueRewards>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<ICollectLeagueRewards> {
        // Collecting needs the league repository and the line-up removal; the rewards popup and
        // the claim manager are optional.
        return std::make_shared<UC_CollectLeagueRewards>(
            c.Resolve<IR_Leagues>(), c.Resolve<IRemoveLineUpForLeague>(),
            c.TryResolve<IShowListRewardsPopup>(), c.TryResolve<IAddClaimManager>());
      });
}

}  // namespace zq
