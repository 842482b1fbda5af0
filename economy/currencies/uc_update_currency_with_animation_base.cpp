/*
 * Runs a gain in stages: launch the icon, wait for its arrival, run the subclass's step, settle
 * animationEnded_. A currency without a header target goes straight to the step. The input block
 * rests on a static count shared by all instances, so each BlockInput needs exactly one
 * ReleaseInput.
 */
#include "economy/currencies/uc_update_currency_with_animation_base.h"

#include <string>

#include "economy/currencies/e_particle_attractor_target.h"
#include "economy/currencies/uc_show_currency_particles.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

Promise<>& UC_UpdateCurrencyWithAnimationBase::UpdateCurrencyWithAnimation(
    const Server::Currency& currency, const engine::Vector3& origin) {
  // Registered before any path can settle the promise, so a refused amount also sends the object
  // back to the pool.
  animationEnded_.Finally(DelayedRecycle);
  currency_ = currency;
  if (currency.Amount < 0) {
    ZqError error(
        ZqErrorCode::SettingPlayerCurrenciesFailed,
        "A gain cannot be negative: " + currency.Id + " " + std::to_string(currency.Amount));
    GeneralUtils::DefaultErrorLogger(error);
    animationEnded_.ReportFail(error);
    return animationEnded_;
  }
  const EParticleAttractorTarget target = CurrencyAttractorTable::TargetOf(currency.Id);
  if (target == EParticleAttractorTarget::Unknown) {
    RunStep();
    return animationEnded_;
  }
  // Must come before Show, which calls back at once when the scene has no gain icons. In the other
  // order the release would find 0 and return, then the block would raise the count to 1 with
  // nothing left to lower it.
  BlockInput();
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(Sound::CollectPurchase);
  auto self = Self<UC_UpdateCurrencyWithAnimationBase>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<UC_ShowCurrencyParticles>()->Show(origin, target, [self, generation] {
    // Done before the generation check and whatever its result, since the count belongs to all
    // animations and this icon's share must be given back.
    ReleaseInput();
    if (self && self->IsServing(generation)) self->RunStep();
  });
  return animationEnded_;
}

// Joins the step's promise to animationEnded_: the new balance is dropped, and an error is logged
// and passed on.
void UC_UpdateCurrencyWithAnimationBase::RunStep() {
  auto self = Self<UC_UpdateCurrencyWithAnimationBase>();
  ModifyCurrency()
      .OnSuccess([self](const int32_t&) { self->animationEnded_.Fulfill(); })
      .OnFail([self](const ZqError& error) {
        GeneralUtils::DefaultErrorLogger(error);
        self->animationEnded_.ReportFail(error);
      });
}

void UC_UpdateCurrencyWithAnimationBase::BlockInput() {
  // Only the change from 0 to 1 disables input. With two icons the launches go 0, 1, 2 and the
  // arrivals 2, 1, 0, and only the last of these enables it again.
  if (iconsInFlight_++ > 0) return;
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->DisableInput();
}

void UC_UpdateCurrencyWithAnimationBase::ReleaseInput() {
  if (iconsInFlight_ <= 0 || --iconsInFlight_ > 0) return;
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->EnableInput();
}

void UC_UpdateCurrencyWithAnimationBase::OnRecycled() {
  animationEnded_.Reset();
  currency_ = {};
}

}  // namespace zq
