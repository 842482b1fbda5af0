// The boxed gacha's extra pulls, each a pooled use case back in the pool 0.1 s after its
// promise settles, each pull through a fresh DoExtraPullGachaHelper.
//
// UC_PayCurrencyForBoxedGacha.Pay(currency, amount): the price is debited locally first
// (UC_ModifyCurrency, no animation), then a HARD_CURRENCY pull is made. Any failure fails the
// promise with its error, unlogged (the panel reports it); when the pull itself fails after the
// debit, the balances are re-synchronised from the server (SyncCurrencies, no waiting screen),
// so the local debit does not stay wrong until the next synchronisation.
//
// UC_WatchVideoForBoxedGacha.Show(placement): while the player's first box is pending
// (shouldPickFirstBoxGacha) a FREE pull, without video, and the waiting screen hidden.
// Otherwise the rewarded video: Finished makes a VIDEO pull; AdNotFound shows the "no video, the
// reward is given anyway" popup (through INoVideoRewardPopup) and makes the VIDEO pull when it
// closes; Skipped or Failed fulfil at once with no units, CanWatchVideo false, CanPayToWin true.
// After a pull's result the next video is cached; a failed pull is logged and fails the promise.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/cloudscript/i_waiting_screen.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/gacha/gacha_screen_params.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

// The popup that says no video was available but the reward is given: onClosed runs when the
// player closes it.
class INoVideoRewardPopup {
 public:
  virtual ~INoVideoRewardPopup() = default;
  virtual void Show(std::function<void()> onClosed) = 0;
};

class UC_PayCurrencyForBoxedGacha final : public PoolableClass {
 public:
  Promise<ExtraBoxedGachaResult>& Pay(const std::string& currencyType, int32_t amount);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<ExtraBoxedGachaResult> promise_;
};

class UC_WatchVideoForBoxedGacha final : public PoolableClass {
 public:
  // What the pull needs from outside; set before Show.
  void Setup(std::shared_ptr<IAdvertisementManager> ads,
             std::shared_ptr<INoVideoRewardPopup> noVideoPopup,
             std::shared_ptr<IWaitingScreen> waitingScreen);
  Promise<ExtraBoxedGachaResult>& Show(const std::string& adPlacementIdToShow);

 private:
  void Pull(Server::EExtraGachaType type);
  void OnRecycled() override;

  std::shared_ptr<IAdvertisementManager> ads_;
  std::shared_ptr<INoVideoRewardPopup> noVideoPopup_;
  std::shared_ptr<IWaitingScreen> waitingScreen_;
  Promise<ExtraBoxedGachaResult> promise_;
};

}  // namespace zq
