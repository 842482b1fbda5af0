// ConsumePendingRewardsFactory: what the resume popup of a reward the server still holds open
// says and does. The action is chosen by the reward's type: a boxed gacha, the prize wheel or a
// set of rewards granted together (the welcome pack: its body lists the rewards, already on the
// server) or a store pack's rewards the server still holds (its body, an object, lists none:
// they are collected from the server); the popup's button does nothing and its closing runs the
// action. A reward of any other type has no action: Create answers InvalidItemType and builds
// nothing.
//
//   ConsumePendingRewardsParameters parameters;
//   if (factory.Create(reward, parameters).IsSuccess()) ... show them ...
#pragma once

#include <functional>
#include <string>

#include "frame/errors/zq_error.h"
#include "records/shared_values.h"

namespace zq {

struct ConsumePendingRewardsParameters {
  std::string Title;
  std::string Message;
  std::string ButtonText;
  std::function<void()> ButtonCallback;
  std::function<void()> ButtonCloseCallback;
};

// The resume actions by kind; an empty action makes its kind unknown to the factory.
struct PendingRewardResumers {
  using Action = std::function<void(const Server::RewardInfo&)>;
  Action boxedGacha;
  Action roulette;
  Action multipleRewards;
  Action storePackRestore;
};

class ConsumePendingRewardsFactory {
 public:
  explicit ConsumePendingRewardsFactory(PendingRewardResumers resumers)
      : resumers_(std::move(resumers)) {}

  ZqError Create(const Server::RewardInfo& reward, ConsumePendingRewardsParameters& parameters);
  // Whether a MULTIPLE_REWARDS reward names rewards the server still holds (a body that reads
  // as an object without a list of rewards).
  static bool IsHeldByServer(const Server::RewardInfo& reward);
  // The reward being resumed (the last one Create accepted).
  const Server::RewardInfo& Reward() const { return reward_; }

 private:
  PendingRewardResumers resumers_;
  Server::RewardInfo reward_;
};

}  // namespace zq
