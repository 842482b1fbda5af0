/*
 * Launches one icon and turns its arrival into a single callback. The stored callback doubles as
 * the mark of an open flight: End takes it out, runs it and schedules the recycling.
 */
#include "economy/currencies/uc_show_currency_particles.h"

#include "economy/currencies/i_currency_gain_icons.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"

namespace zq {

void UC_ShowCurrencyParticles::Show(const engine::Vector3& origin, EParticleAttractorTarget target,
                                    std::function<void()> callback) {
  callback_ = std::move(callback);
  if (target == EParticleAttractorTarget::Unknown) {
    End();
    return;
  }
  auto icons = Containers::TryResolve<ICurrencyGainIcons>();
  if (!icons) {
    LoggerUtil::LogError(LoggerTags::Default, "No currency gain icons in this scene");
    End();
    return;
  }
  auto self = Self<UC_ShowCurrencyParticles>();
  // Ties the arrival to this use: if the object has been recycled and lent out again before the
  // icon lands, the late arrival must not end the new user's flight.
  const uint64_t generation = PoolGeneration();
  icons->Fly(origin, target, CurrencyAttractorTable::CodeOf(target), [self, generation] {
    if (self && self->IsServing(generation)) self->End();
  });
}

void UC_ShowCurrencyParticles::End() {
  if (!callback_) return;
  // Taken out before the call, so a callback that leads back into End finds nothing to run.
  std::function<void()> callback = std::move(callback_);
  callback_ = nullptr;
  callback();
  DelayedRecycle();
}

}  // namespace zq
