/*
 * Makes an extra pull paid with currency or with a watched video; both ways end in
 * DoExtraPullGachaHelper and in the use case's promise. Paying debits first and pulls afterwards.
 * On the video path Setup comes before Show, and the advertisement's outcome decides whether Pull
 * runs. The instances are pooled, so callbacks compare the generation taken at the start with the
 * current one before they touch the promise, and a late answer is dropped.
 */
#include "economy/gacha/uc_boxed_gacha_extra_pulls.h"

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/user/ds_cache_user_data.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/gacha/do_extra_pull_gacha_helper.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"

namespace zq {

namespace {

// Does nothing when no currency cache is registered, and falls back to the device's UTC clock when
// there is no server time system. The outcome of the sync is not observed, so the pull's error
// reaches the caller without waiting for it.
void ResyncCurrencies() {
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) return;
  const base::TimePoint now =
      UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()
          ? UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime()
          : base::UtcNow();
  UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->Sync(
      now, CallOptions::NoWaitingServerScreen);
}

}  // namespace

Promise<ExtraBoxedGachaResult>& UC_PayCurrencyForBoxedGacha::Pay(const std::string& currencyType,
                                                                 int32_t amount) {
  // Registered before any work, so the instance also goes back to the pool when the promise fails
  // at once, as with a negative price.
  promise_.Finally(DelayedRecycle);
  auto self = Self<UC_PayCurrencyForBoxedGacha>();
  // Holding self does not prove that the instance still serves this call, since a pooled object is
  // reused; the generation tells one use from the next.
  const uint64_t generation = PoolGeneration();
  auto fail = [self, generation](const ZqError& error) {
    if (self->IsServing(generation)) self->promise_.ReportFail(error);
  };
  // The amount is negated below, so a price of -50 would become a credit of 50. Zero passes and
  // still makes the pull.
  if (amount < 0) {
    fail(ZqError(ZqErrorCode::Unknown, "A negative price: " + std::to_string(amount)));
    return promise_;
  }
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency(currencyType, -amount, false)
      .OnSuccess([self, generation, fail](const int32_t&) {
        auto helper =
            std::make_shared<DoExtraPullGachaHelper>(DoExtraPullGachaHelper::EFailures::Unlogged);
        helper->GetExtraBoxedGachaRequest(Server::EExtraGachaType::HARD_CURRENCY)
            .OnSuccess([self, generation](const ExtraBoxedGachaResult& result) {
              if (self->IsServing(generation)) self->promise_.Fulfill(result);
            })
            .OnFail([fail](const ZqError& error) {
              // The server took nothing: bring the local debit back in line with it.
              ResyncCurrencies();
              // Only this report depends on the generation; the resync above runs even when the
              // instance already serves another caller.
              fail(error);
            });
      })
      .OnFail(fail);
  return promise_;
}

void UC_WatchVideoForBoxedGacha::Setup(std::shared_ptr<IAdvertisementManager> ads,
                                       std::shared_ptr<INoVideoRewardPopup> noVideoPopup,
                                       std::shared_ptr<IWaitingScreen> waitingScreen) {
  ads_ = std::move(ads);
  noVideoPopup_ = std::move(noVideoPopup);
  waitingScreen_ = std::move(waitingScreen);
}

Promise<ExtraBoxedGachaResult>& UC_WatchVideoForBoxedGacha::Show(
    const std::string& adPlacementIdToShow) {
  promise_.Finally(DelayedRecycle);
  // Tested before ads_, because the pending first box needs no advertisement manager.
  if (UniqueInstanceLocator::GetClass<DS_Cache_UserData>()
          ->PlayerInitialized.shouldPickFirstBoxGacha) {
    Pull(Server::EExtraGachaType::FREE);
    // Hidden here because the callback that otherwise hides it is handed to ShowVideo, which this
    // path does not call.
    if (waitingScreen_) waitingScreen_->HideWaitingToServerScreen();
    return promise_;
  }
  if (!ads_) {
    promise_.ReportFail(ZqError(ZqErrorCode::Unknown, "No advertisement manager"));
    return promise_;
  }
  auto self = Self<UC_WatchVideoForBoxedGacha>();
  const uint64_t generation = PoolGeneration();
  // A copy of the pointer, so the callback can still hide the screen after OnRecycled has cleared
  // the member.
  auto waiting = waitingScreen_;
  ads_->ShowVideo(
      adPlacementIdToShow,
      [waiting] {
        if (waiting) waiting->HideWaitingToServerScreen();
      },
      [self, generation](AdvertisementResult result) {
        if (!self->IsServing(generation)) return;
        switch (result) {
          case AdvertisementResult::Finished:
            self->Pull(Server::EExtraGachaType::VIDEO);
            break;
          case AdvertisementResult::AdNotFound:
            // Without a popup the pull is made directly, so a missing popup does not cost the
            // player the reward.
            if (!self->noVideoPopup_) {
              self->Pull(Server::EExtraGachaType::VIDEO);
              break;
            }
            self->noVideoPopup_->Show([self, generation] {
              if (self->IsServing(generation)) self->Pull(Server::EExtraGachaType::VIDEO);
            });
            break;
          case AdvertisementResult::Skipped:
          // An ordinary outcome rather than an error: the promise is fulfilled, and the flags
          // withdraw the video offer and leave the paid one.
          case AdvertisementResult::Failed: {
            ExtraBoxedGachaResult none;
            none.CanWatchVideo = false;
            none.CanPayToWin = true;
            self->promise_.Fulfill(none);
            break;
          }
          // Not an outcome yet: the promise stays pending until another result settles it.
          case AdvertisementResult::Started:
            break;
        }
      });
  return promise_;
}

void UC_WatchVideoForBoxedGacha::Pull(Server::EExtraGachaType type) {
  auto self = Self<UC_WatchVideoForBoxedGacha>();
  const uint64_t generation = PoolGeneration();
  auto helper = std::make_shared<DoExtraPullGachaHelper>(DoExtraPullGachaHelper::EFailures::Logged);
  helper->GetExtraBoxedGachaRequest(type)
      .OnSuccess([self, generation, type](const ExtraBoxedGachaResult& result) {
        if (!self->IsServing(generation)) return;
        // The server has used the first box's free pull up; the cached flag follows it.
        if (type == Server::EExtraGachaType::FREE) {
          // Cleared before the promise is fulfilled, so a handler that calls Show at once does not
          // take the free path again.
          UniqueInstanceLocator::GetClass<DS_Cache_UserData>()
              ->PlayerInitialized.shouldPickFirstBoxGacha = false;
        }
        // Taken before Fulfill, so that loading the next video does not rely on a member that
        // OnRecycled clears.
        auto ads = self->ads_;
        self->promise_.Fulfill(result);
        if (ads) ads->LoadAdOnCache();
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->promise_.ReportFail(error);
      });
}

// Drops the collaborators as well, so each new use has to call Setup again and cannot inherit
// those of the previous one.
void UC_WatchVideoForBoxedGacha::OnRecycled() {
  promise_.Reset();
  ads_.reset();
  noVideoPopup_.reset();
  waitingScreen_.reset();
}

}  // namespace zq
