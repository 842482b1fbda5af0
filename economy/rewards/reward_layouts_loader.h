// RewardLayoutsLoader: fills a parent with one card per reward, in reward order, and reports
// once every reward has been handled:
//
//   RewardLayoutsLoader loader(std::make_shared<RewardInfoParser>(),
//                              std::make_shared<LeagueRewardLayoutsInstatiator>());
//   loader.LoadRewards(rewards, rowObject, [] { /* every card is set */ });
//
// CURRENCY makes a currency card, UNIT a nano unit card (whatever the size of the template);
// any other kind, and a reward whose body does not read, makes none and is logged. The callback
// (which may be absent) runs exactly once, after the last reward; at once for an empty list.
// A unit the catalog does not hold ends in the fatal error handler and the callback never runs.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "economy/rewards/reward_info_parser.h"
#include "economy/rewards/reward_layouts_instantiator.h"
#include "platform/engine/ref.h"
#include "records/shared_values.h"

namespace zq {

class RewardLayoutsLoader {
 public:
  RewardLayoutsLoader(std::shared_ptr<RewardInfoParser> rewardParser,
                      std::shared_ptr<IRewardLayoutsInstantiator> rewardInstantiator)
      : parser_(std::move(rewardParser)), instantiator_(std::move(rewardInstantiator)) {}
  ~RewardLayoutsLoader();

  void LoadRewards(std::vector<Server::RewardInfo> rewards, engine::GameObject* rewardsParent,
                   std::function<void()> onCompleted);
  void RecycleRewards();

  int32_t counterRewardLayoutsToSet() const { return counterRewardLayoutsToSet_; }

 private:
  void OnLayoutsLoaded(uint64_t round);
  void CountDown(uint64_t round);

  std::shared_ptr<RewardInfoParser> parser_;
  std::shared_ptr<IRewardLayoutsInstantiator> instantiator_;
  engine::Ref<engine::GameObject> parent_;
  std::vector<Server::RewardInfo> rewards_;
  int32_t counterRewardLayoutsToSet_ = 0;
  std::function<void()> onCompleted_;
  uint64_t round_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zq
