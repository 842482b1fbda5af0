/*
 * Fills the scene container with the panel opener and two response handlers told apart by id, each
 * built by a factory that resolves the opener when the handler is requested.
 */
#include "match/scene/match_rewards_bindings.h"

#include <memory>

#include "economy/match_rewards/uc_handle_match_response.h"
#include "match/scene/p_match_rewards_panel.h"

namespace zq {

void InstallMatchRewardsBindings(di::Container& scene) {
  // An opener bound beforehand is kept.
  if (!scene.HasBinding<IShowMatchRewardsPanel>()) {
    scene.Bind<IShowMatchRewardsPanel>().To<MatchRewardsPanelOpener>().FromNew().AsSingle();
  }
  scene.Bind<IHandleMatchResponse>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IHandleMatchResponse> {
        // The gacha opener may be missing, so it is only tried; the panel opener is required.
        return std::make_shared<UC_HandleExibitionResponse>(c.Resolve<IShowMatchRewardsPanel>(),
                                                            c.TryResolve<IOpenMatchBoxedGacha>());
      })
      .WithId("EXIBITION");
  scene.Bind<IHandleMatchResponse>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IHandleMatchResponse> {
        return std::make_shared<UC_HandleTourResponse>(c.Resolve<IShowMatchRewardsPanel>());
      })
      .WithId("TOUR");
}

}  // namespace zq
