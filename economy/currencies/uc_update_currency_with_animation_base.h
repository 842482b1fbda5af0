// UC_UpdateCurrencyWithAnimationBase: a gain shown as a flying icon. For a currency with a
// header counter ("CR", "HC", "EN") the UI input is blocked, one icon flies from `origin` to the
// counter with the CollectPurchase sound, and only when it arrives does the balance change (the
// subclass's step), so that the counter rolls up then; any other currency changes at once. The
// promise settles when the balance has changed: fulfilled, or failed with the step's error
// (also logged) so that callers counting animations always get an end. A negative amount is a
// broken grant: refused with SettingPlayerCurrenciesFailed before anything flies or changes.
//
// The input blocker is shared by every animation in flight: blocked by the first launch and
// released when the last icon in flight has arrived. Pooled; back 0.1 s after the promise settles.
#pragma once

#include <cstdint>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "platform/engine/math.h"
#include "records/shared_values.h"

namespace zq {

class UC_UpdateCurrencyWithAnimationBase : public PoolableClass {
 public:
  Promise<>& UpdateCurrencyWithAnimation(const Server::Currency& currency,
                                         const engine::Vector3& origin);

  // Icons launched and not arrived yet, over every animation.
  static int32_t IconsInFlight() { return iconsInFlight_; }

 protected:
  // Changes the balance; the promise carries the balance afterwards.
  virtual Promise<int32_t>& ModifyCurrency() = 0;
  const Server::Currency& CurrencyToUpdate() const { return currency_; }
  void OnRecycled() override;

 private:
  void RunStep();
  static void BlockInput();
  static void ReleaseInput();

  static inline int32_t iconsInFlight_ = 0;
  Server::Currency currency_;
  Promise<> animationEnded_;
};

}  // namespace zq
