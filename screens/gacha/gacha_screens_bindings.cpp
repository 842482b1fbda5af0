#include "screens/gacha/gacha_screens_bindings.h"

#include "platform/engine/component_registry.h"
#include "screens/gacha/p_currencies_postroll_panel.h"
#include "screens/gacha/p_roulette_screen.h"
#include "screens/gacha/p_roulette_summary.h"
#include "screens/gacha/p_roulette_timelines.h"

namespace zq {

void InstallGachaScreensBindings(di::Container& scene) {
  if (!scene.HasBinding<IShowRouletteScreen>()) {
    scene.Bind<IShowRouletteScreen>().To<RouletteScreenOutput>().FromNew().AsSingle();
  }
}

void RegisterGachaScreenComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  if (registry.Find("P_RouletteScreen") != nullptr) return;
  registry.Register<P_RouletteScreen>("P_RouletteScreen");
  registry.Register<P_RouletteSummary>("P_RouletteSummary");
  registry.Register<P_RouletteTimelines>("P_RouletteTimelines");
  registry.Register<P_CurrenciesPostrollPanel>("P_CurrenciesPostrollPanel");
}

}  // namespace zq
