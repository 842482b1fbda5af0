#include "screens/competition/competition_bindings.h"

#include "backend/competitions/r_tours.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "economy/claims/i_claimable_manager.h"
#include "economy/leagues/uc_collect_league_rewards.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/i_server_time_system.h"
#include "screens/competition/leagues_panel_model.h"

namespace zq {

namespace {

base::TimePoint ServerNow() {
  if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) return base::UtcNow();
  return UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
}

}  // namespace

void InstallLeaguesScreensBindings(di::Container& scene) {
  scene.Bind<LeaguesPanelModel>().FromNew().AsSingle();
  scene.Bind<LeaguesPanelPresenter, IShowLeaguesPanelOutput>()
      .To<LeaguesPanelPresenter>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<LeaguesPanelPresenter>(c.Resolve<LeaguesPanelModel>(), &ServerNow);
      })
      .AsSingle();
  scene.Bind<IShowLeaguesPanel>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IShowLeaguesPanel> {
        di::Container* container = &c;
        return std::make_shared<UC_ShowLeaguesPanel>(
            c.Resolve<IR_Leagues>(), &ServerNow,
            [container]() -> std::vector<std::shared_ptr<IShowLeaguesPanelOutput>> {
              return {container->Resolve<IShowLeaguesPanelOutput>()};
            });
      });
  scene.Bind<IShowLineUpBuilder, IRemoveLineUpForLeague>()
      .To<UC_LineUpBuilder>()
      .FromMethod([](di::Container& c) {
        di::Container* container = &c;
        return std::make_shared<UC_LineUpBuilder>(
            c.Resolve<IR_Leagues>(), UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>(),
            [container]() -> std::vector<std::shared_ptr<IShowLineUpBuilderOutput>> {
              auto output = container->TryResolve<IShowLineUpBuilderOutput>();
              if (!output) return {};
              return {output};
            });
      })
      .AsSingle();
  scene.Bind<ICollectLeagueRewards>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<ICollectLeagueRewards> {
        return std::make_shared<UC_CollectLeagueRewards>(
            c.Resolve<IR_Leagues>(), c.Resolve<IRemoveLineUpForLeague>(),
            c.TryResolve<IShowListRewardsPopup>(), c.TryResolve<IAddClaimManager>());
      });
}

}  // namespace zq
