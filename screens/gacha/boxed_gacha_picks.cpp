/*
 * Forwards each player action of the boxed gacha to a use case and passes the outcome back through
 * the caller's callbacks. Registration, payment and video take their use case from the object
 * pool, while ending looks its own up in the containers. The class keeps nothing between calls.
 */
#include "screens/gacha/boxed_gacha_picks.h"

#include "backend/cloudscript/i_waiting_screen.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/gacha/uc_boxed_gacha_extra_pulls.h"
#include "economy/gacha/uc_end_boxed_gacha.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"

namespace zq {

std::shared_ptr<IBoxedGachaPicks> BoxedGachaPicks::Resolve() {
  // A bound port wins. Otherwise each call makes a new object, which is enough because the
  // callbacks below capture only the caller's functions and never this object.
  if (auto bound = Containers::TryResolve<IBoxedGachaPicks>()) return bound;
  return std::make_shared<BoxedGachaPicks>();
}

void BoxedGachaPicks::Register(int32_t slot, std::function<void()> onRegistered) {
  ObjectPool::Get<UC_RegisterBoxedGachaCardPullIndex>()->Register(
      slot, [onRegistered = std::move(onRegistered)](const Server::ServerResponse&) {
        if (onRegistered) onRegistered();
      });
}

void BoxedGachaPicks::PayHardCurrency(int32_t price, OnResult onResult) {
  ObjectPool::Get<UC_PayCurrencyForBoxedGacha>()
      ->Pay("HC", price)
      .OnSuccess([onResult = std::move(onResult)](const ExtraBoxedGachaResult& result) {
        if (onResult) onResult(result);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void BoxedGachaPicks::WatchVideo(const std::string& placement, OnResult onResult, OnFail onFail) {
  auto watch = ObjectPool::Get<UC_WatchVideoForBoxedGacha>();
  // The collaborators are looked up anew on each call and must be handed over before Show starts
  // the flow.
  watch->Setup(Containers::TryResolve<IAdvertisementManager>(),
               Containers::TryResolve<INoVideoRewardPopup>(),
               Containers::TryResolve<IWaitingScreen>());
  watch->Show(placement)
      .OnSuccess([onResult = std::move(onResult)](const ExtraBoxedGachaResult& result) {
        if (onResult) onResult(result);
      })
      .OnFail([onFail = std::move(onFail)](const ZqError& error) {
        if (onFail) onFail(error);
      });
}

void BoxedGachaPicks::End(std::function<void()> onEnded) {
  auto end = Containers::TryResolve<IUC_EndBoxedGacha>();
  if (!end) {
    // Without a bound use case the error is reported and onEnded never runs, so a caller must not
    // count on it to continue.
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::Unknown, "No use case to end the boxed gacha"));
    return;
  }
  end->EndBoxedGacha(std::move(onEnded));
}

}  // namespace zq
