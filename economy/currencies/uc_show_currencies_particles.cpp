/*
 * Starts one pooled gain animation for each list entry and joins their ends through a shared
 * counter, so that the caller hears back once. The counter lives on the heap, held by the end
 * handlers, because icons may land after ShowParticles has returned.
 */
#include "economy/currencies/uc_show_currencies_particles.h"

#include <memory>

#include "economy/currencies/uc_update_currency_with_animation.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

void UC_ShowCurrenciesParticles::ShowParticles(const std::vector<Server::Currency>& currencies,
                                               const std::vector<engine::Vector3>& origins,
                                               std::function<void()> onParticlesFinished) {
  if (currencies.empty()) {
    if (onParticlesFinished) onParticlesFinished();
    return;
  }
  if (origins.size() < currencies.size()) {
    LoggerUtil::LogError(LoggerTags::Default, "Fewer origins than currencies to animate");
  }
  struct Count {
    size_t running;
    std::function<void()> onFinished;
  };
  // Starts at the full list size, so an animation that ends inside the loop cannot bring it to 0
  // early: with three entries, one of them ending at once, it goes from 3 to 2 and the last
  // arrival takes it to 0.
  auto count = std::make_shared<Count>(Count{currencies.size(), std::move(onParticlesFinished)});
  for (size_t i = 0; i < currencies.size(); ++i) {
    const engine::Vector3 origin = i < origins.size() ? origins[i] : engine::Vector3{};
    ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()
        ->UpdateCurrencyWithAnimation(currencies[i], origin)
        .Finally([count] {
          // The zero test keeps a surplus call from wrapping the unsigned counter.
          if (count->running == 0 || --count->running > 0) return;
          if (auto finished = std::move(count->onFinished)) finished();
        });
  }
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(Sound::ExplodeItem);
}

}  // namespace zq
