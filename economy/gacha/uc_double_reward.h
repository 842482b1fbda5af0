// UC_DoubleReward: doubles the currency prize of a prize wheel after a rewarded video. The video
// of placement adId is shown through the advertisement manager (its start hides the waiting
// screen); once it has played to the end, "DoubleReward" {gachaRequest} is called with the
// waiting screen and its answer goes to onRewardDoubledCompleted(doublerRewardState,
// rewardInfo), after which the next video is loaded into the manager's cache. The server doubles
// what it stored for the wheel, never what the client says. A skipped video runs
// onVideoSkipped and a failed one onVideoFail, neither calling the server; when no video is
// available the "no video, the reward is given anyway" popup is shown and the doubling follows
// its closing. A failed call goes to the fatal error handler. Built per request by the home
// scene's container.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/cloudscript/i_waiting_screen.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/gacha/uc_boxed_gacha_extra_pulls.h"
#include "records/gacha_records.h"

namespace zq {

class IUC_DoubleReward {
 public:
  using OnDoubled =
      std::function<void(const Server::DoublerRewardState&, const Server::RewardInfo&)>;
  virtual ~IUC_DoubleReward() = default;
  virtual void DoubleReward(const std::string& adId, const Server::GachaRequest& request,
                            OnDoubled onRewardDoubledCompleted,
                            std::function<void()> onVideoSkipped,
                            std::function<void()> onVideoFail) = 0;
};

class UC_DoubleReward final : public IUC_DoubleReward {
 public:
  UC_DoubleReward(std::shared_ptr<IAdvertisementManager> ads,
                  std::shared_ptr<INoVideoRewardPopup> noVideoPopup,
                  std::shared_ptr<IWaitingScreen> waitingScreen)
      : ads_(std::move(ads)),
        noVideoPopup_(std::move(noVideoPopup)),
        waitingScreen_(std::move(waitingScreen)) {}

  void DoubleReward(const std::string& adId, const Server::GachaRequest& request,
                    OnDoubled onRewardDoubledCompleted, std::function<void()> onVideoSkipped,
                    std::function<void()> onVideoFail) override;

 private:
  std::shared_ptr<IAdvertisementManager> ads_;
  std::shared_ptr<INoVideoRewardPopup> noVideoPopup_;
  std::shared_ptr<IWaitingScreen> waitingScreen_;
};

}  // namespace zq
