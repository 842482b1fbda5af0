/*
 * Fills a row in two waits: LoadRewards stores the list and asks for the templates, then
 * OnLayoutsLoaded walks the list and makes the cards. Currencies count down in the loop, units
 * when the parser delivers them, and the CountDown that reaches zero reports the row. The round
 * number ties these steps together: a new load or a recycle changes it, and counts from an earlier
 * row are ignored.
 */
#include "economy/rewards/reward_layouts_loader.h"

#include "frame/logging/logger_util.h"

namespace zq {

// The template callback holds a plain this, so it checks this flag before touching the loader.
RewardLayoutsLoader::~RewardLayoutsLoader() {
  *alive_ = false;
}

void RewardLayoutsLoader::LoadRewards(std::vector<Server::RewardInfo> rewards,
                                      engine::GameObject* rewardsParent,
                                      std::function<void()> onCompleted) {
  parent_ = rewardsParent;
  rewards_ = std::move(rewards);
  onCompleted_ = std::move(onCompleted);
  // A load begun before the previous row finished takes over its callback, which then never runs.
  const uint64_t round = ++round_;
  std::weak_ptr<bool> alive = alive_;
  instantiator_->LoadLayouts([this, alive, round] {
    if (auto a = alive.lock(); a && *a) OnLayoutsLoaded(round);
  });
}

void RewardLayoutsLoader::OnLayoutsLoaded(uint64_t round) {
  if (round != round_) return;
  // Set to the full size before any card is made, so a unit that answers at once cannot end the
  // row early. For a currency, a slow unit and an unknown kind it goes 3, 2, 1, then 0 when the
  // unit arrives.
  counterRewardLayoutsToSet_ = static_cast<int32_t>(rewards_.size());
  if (rewards_.empty()) {
    // Nothing to wait for: the caller (the league milestone block) goes on at once.
    std::function<void()> done = std::move(onCompleted_);
    // Cleared before the call, so a callback that starts another load does not lose the one it
    // just stored.
    onCompleted_ = nullptr;
    if (done) done();
    return;
  }
  // Copied: a callback may load a new row into this loader.
  const std::vector<Server::RewardInfo> rewards = rewards_;
  for (const Server::RewardInfo& reward : rewards) {
    // The row may be replaced or recycled while the loop runs; the rest of the old list is then
    // dropped.
    if (round != round_) return;
    switch (reward.type) {
      case Server::ERewardType::CURRENCY: {
        const ZqError parsed =
            parser_->ParseRewardCurrency(reward, [this](const Server::Currency& currency) {
              if (P_CurrencyLayout* card = instantiator_->InstantiateCurrencyLayout(parent_.Get()))
                card->SetCurrency(currency);
            });
        (void)parsed;  // a body that does not read is logged by the parser
        CountDown(round);
        break;
      }
      case Server::ERewardType::UNIT: {
        const ZqError parsed =
            parser_->ParseRewardUnit(reward, [this, round](const std::shared_ptr<Unit>& unit) {
              if (round != round_) return;
              if (P_UnitLayout* card = instantiator_->InstantiateUnitLayout(parent_.Get()))
                card->SetUnit(unit, ELayoutViewSize::NANO);
              CountDown(round);
            });
        // A unit that reads is counted in its callback; one that does not read is counted here, or
        // the row would never complete.
        if (!parsed.IsSuccess()) CountDown(round);
        break;
      }
      default:
        LoggerUtil::LogWarning(LoggerTags::Items, "A reward of type {0} has no card; skipped",
                               static_cast<int32_t>(reward.type));
        CountDown(round);
        break;
    }
  }
}

void RewardLayoutsLoader::CountDown(uint64_t round) {
  if (round != round_ || counterRewardLayoutsToSet_ <= 0) return;
  if (--counterRewardLayoutsToSet_ > 0) return;
  std::function<void()> done = std::move(onCompleted_);
  onCompleted_ = nullptr;
  if (done) done();
}

void RewardLayoutsLoader::RecycleRewards() {
  // Makes answers still under way stale before the cards go back.
  ++round_;
  counterRewardLayoutsToSet_ = 0;
  onCompleted_ = nullptr;
  instantiator_->Recycle();
}

}  // namespace zq
