/*
 * Fills a scene's container with the economy's use cases, by one entry point for Home and one for
 * Gameplay. Both bind a shared set first, then put different classes behind the same interfaces:
 * IUC_LineUpSubstitution becomes UC_LineUpSubstitution in Home and UC_LineUpSubstitutionHalfTime
 * in Gameplay. Nothing is resolved while installing; the lambdas run when an interface is asked
 * for, so a binding may lean on one that is added after it.
 */
#include "startup/composition/economy_scene_bindings.h"

#include "backend/cloudscript/i_waiting_screen.h"
#include "backend/competitions/r_tours.h"
#include "backend/match/ds_cache_half_time.h"
#include "economy/currencies/currency_gain_icons.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/gacha/no_video_reward_popup.h"
#include "economy/gacha/premium_gacha_view_model.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "economy/gacha/uc_double_reward.h"
#include "economy/gacha/uc_fill_premium_gacha.h"
#include "economy/gacha/uc_resume_boxed_gacha.h"
#include "economy/gacha/uc_resume_roulette.h"
#include "economy/gacha/uc_show_premium_gacha_info.h"
#include "economy/leagues/uc_show_league_opponent_selection_panel.h"
#include "economy/lineup/uc_restore_player_line_ups.h"
#include "economy/match/uc_half_time.h"
#include "economy/match/uc_set_match_deep_link.h"
#include "economy/substitution/uc_available_substitutions_subscription.h"
#include "economy/substitution/uc_generate_invalid_substitution_units.h"
#include "economy/substitution/uc_line_up_pre_substitution.h"
#include "economy/substitution/uc_line_up_substitution.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

namespace {
// What both scenes bind alike.
void InstallShared(di::Container& scene) {
  // Transient gives each caller an object of its own, so two screens open at once do not share a
  // use case's members.
  scene.Bind<IUC_LineUpPreSubstitution>().To<UC_LineUpPreSubstitution>().FromNew().AsTransient();
  scene.Bind<IUC_RestorePlayerLineUps>().To<UC_RestorePlayerLineUps>().FromNew().AsTransient();
  // The flying currency icons of the gain animations, one template per scene.
  scene.Bind<ICurrencyGainIcons>().To<CurrencyGainIcons>().FromNew().AsSingle();
}
// The market's gachas: the prize wheel's steps and the premium gacha cards.
void InstallHomeGachaBindings(di::Container& scene) {
  // Members set in one step's object are not there on the next resolve, so whatever has to last
  // from step to step must be kept outside these classes.
  scene.Bind<IUC_CollectGacha>().To<UC_CollectGacha>().FromNew().AsTransient();
  scene.Bind<IUC_StopRoulette>().To<UC_StopRoulette>().FromNew().AsTransient();
  scene.Bind<IUC_CollectGachaItem>().To<UC_CollectGachaItem>().FromNew().AsTransient();
  scene.Bind<IUC_RefillGacha>().To<UC_RefillGacha>().FromNew().AsTransient();
  scene.Bind<IUC_CompleteGacha>().To<UC_CompleteGacha>().FromNew().AsTransient();
  // Single, so that each UcShowPremiumGachaInfo made below works on the same model; a transient
  // binding would give each its own.
  scene.Bind<PremiumGachasModel>().To<PremiumGachasModel>().FromNew().AsSingle();
  scene.Bind<IUC_InitPremiumGachaInfo>()
      .To<UcShowPremiumGachaInfo>()
      .FromMethod([](di::Container& c) {
        // The output ports are resolved at each call: the presenter is bound by the screens.
        auto outputs = [&c, life = c.LifeToken()] {
          // The lambda holds the container by reference and may be called after the scene is gone.
          // The token expires with the container, so this check must stay ahead of any use of c;
          // the caller then gets an empty list.
          if (life.expired()) return std::vector<std::shared_ptr<IShowPremiumGachaOutput>>{};
          return c.ResolveAll<IShowPremiumGachaOutput>();
        };
        auto serverNow = [] {
          // Until a server time builder is registered, base::UtcNow stands in. The check runs on
          // each call, so a builder added later takes over without the use case being made again.
          if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) return base::UtcNow();
          return UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
        };
        return std::make_shared<UcShowPremiumGachaInfo>(c.Resolve<PremiumGachasModel>(),
                                                        std::move(outputs), serverNow);
      })
      .AsTransient();
  scene.Bind<IUC_FillPremiumGacha>().To<UC_FillPremiumGacha>().FromNew().AsTransient();
}
}  // namespace

void InstallHomeEconomyBindings(di::Container& scene) {
  InstallShared(scene);
  scene.Bind<IUC_LineUpSubstitution>().To<UC_LineUpSubstitution>().FromNew().AsTransient();
  scene.Bind<IUC_GenerateInvalidSubstitutionUnits>()
      .To<UC_GenerateInvalidSubstitutionUnits>()
      .FromNew()
      .AsTransient();
  // The pool supplies the object, not the container. AsTransient makes the container ask the pool
  // at every resolve; AsSingle would keep one pooled object and hand it to all callers, even after
  // it had been recycled.
  scene.Bind<ISetPlayerUnit>()
      .To<UC_SetPlayerUnit>()
      .FromMethod([](di::Container&) { return ObjectPool::Get<UC_SetPlayerUnit>(); })
      .AsTransient();
  scene.Bind<ISetMatchDeepLink>().To<UC_SetMatchDeepLink>().FromNew().AsSingle();
  InstallHomeGachaBindings(scene);
  // The gachas' video doubling and the resumption of a wheel or a box left open; the gacha
  // screens they show are looked up when they show.
  scene.Bind<INoVideoRewardPopup>().To<NoVideoRewardPopup>().FromNew().AsSingle();
  scene.Bind<IUC_DoubleReward>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IUC_DoubleReward> {
        // All three services are optional here: an unbound one arrives as null instead of failing
        // the resolve, so the use case is built either way.
        return std::make_shared<UC_DoubleReward>(c.TryResolve<IAdvertisementManager>(),
                                                 c.TryResolve<INoVideoRewardPopup>(),
                                                 c.TryResolve<IWaitingScreen>());
      });
  scene.Bind<IUC_ResumeRoulette>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IUC_ResumeRoulette> {
        // The screen lookup captures nothing and goes through the static Containers, so it needs
        // no life token as the premium gacha's outputs do. The waiting screen is taken once, at
        // this resolve.
        return std::make_shared<UC_ResumeRoulette>(
            [] { return Containers::TryResolve<IShowRouletteScreen>(); },
            c.TryResolve<IWaitingScreen>());
      });
  scene.Bind<IUC_ResumeBoxedGacha>().FromMethod(
      [](di::Container&) -> std::shared_ptr<IUC_ResumeBoxedGacha> {
        return std::make_shared<UC_ResumeBoxedGacha>(
            [] { return Containers::TryResolve<IShowBoxedGachaPanel>(); });
      });
  scene.Bind<IShowLeagueOpponentSelectionPanel>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IShowLeagueOpponentSelectionPanel> {
        // Both services are taken when the use case is made, so one bound afterwards reaches only
        // later requests.
        return std::make_shared<UC_ShowLeagueOpponentSelectionPanel>(
            c.TryResolve<IR_Leagues>(), c.TryResolve<IUC_ShowWindow>());
      });
}

void InstallGameplayEconomyBindings(di::Container& scene) {
  InstallShared(scene);
  // The half-time state lives and dies with the match scene.
  scene.Bind<IDS_Cache_HalfTime>().To<DS_Cache_HalfTime>().FromNew().AsSingle();
  // A new repository per resolve still works on the same half time, because each is handed the one
  // cache bound above: two resolves give two R_HalfTime objects over one DS_Cache_HalfTime.
  scene.Bind<IR_HalfTime>()
      .To<R_HalfTime>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<R_HalfTime>(c.Resolve<IDS_Cache_HalfTime>());
      })
      .AsTransient();
  scene.Bind<IUC_LineUpSubstitution>().To<UC_LineUpSubstitutionHalfTime>().FromNew().AsTransient();
  scene.Bind<IUC_GenerateInvalidSubstitutionUnits>()
      .To<UC_GenerateInvalidSubstitutionUnitsHalfTime>()
      .FromNew()
      .AsTransient();
  scene.Bind<IUC_AvailableSubstitutionsSubscription>()
      .To<UC_AvailableSubstitutionsSubscription>()
      .FromNew()
      .AsTransient();
  scene.Bind<IUC_HalfTime>().To<UC_HalfTime>().FromNew().AsTransient();
}

}  // namespace zq
