/*
 * Fills the scene container with default implementations of the gacha ports and enters the
 * screens' component types in the global registry by name. Both functions can be called again: a
 * binding is made only while its interface has none, and registration stops when its first name is
 * already known.
 */
#include "screens/gacha/gacha_screens_bindings.h"

#include "economy/gacha/uc_end_boxed_gacha.h"
#include "platform/engine/component_registry.h"
#include "screens/gacha/match_boxed_gacha_opener.h"
#include "screens/gacha/p_boxed_gacha_panel.h"
#include "screens/gacha/p_currencies_postroll_panel.h"
#include "screens/gacha/p_roulette_screen.h"
#include "screens/gacha/p_roulette_summary.h"
#include "screens/gacha/p_roulette_timelines.h"

namespace zq {

void InstallGachaScreensBindings(di::Container& scene) {
  if (!scene.HasBinding<IShowRouletteScreen>()) {
    scene.Bind<IShowRouletteScreen>().To<RouletteScreenOutput>().FromNew().AsSingle();
  }
  if (!scene.HasBinding<IShowBoxedGachaPanel>()) {
    scene.Bind<IShowBoxedGachaPanel>().To<BoxedGachaPanelOutput>().FromNew().AsSingle();
  }
  if (!scene.HasBinding<IOpenMatchBoxedGacha>()) {
    scene.Bind<IOpenMatchBoxedGacha>().To<MatchBoxedGachaOpener>().FromNew().AsSingle();
  }
  if (!scene.HasBinding<IUC_EndBoxedGacha>()) {
    // Built by a function because the claim manager is looked up with TryResolve, which keeps that
    // dependency optional. The lookup runs when the object is made, not at install, so
    // IAddClaimManager may be bound later.
    scene.Bind<IUC_EndBoxedGacha>().FromMethod(
        [](di::Container& c) -> std::shared_ptr<IUC_EndBoxedGacha> {
          return std::make_shared<UC_EndBoxedGacha>(c.TryResolve<IAddClaimManager>());
        });
  }
}

void RegisterGachaScreenComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // This one name stands for the whole group, including the boxed gacha components registered at
  // the end.
  if (registry.Find("P_RouletteScreen") != nullptr) return;
  registry.Register<P_RouletteScreen>("P_RouletteScreen");
  registry.Register<P_RouletteSummary>("P_RouletteSummary");
  registry.Register<P_RouletteTimelines>("P_RouletteTimelines");
  registry.Register<P_CurrenciesPostrollPanel>("P_CurrenciesPostrollPanel");
  RegisterBoxedGachaComponents();
}

}  // namespace zq
