/*
 * Turns a finished league match into one or two bar levels and then plays them over time.
 * BuildLeagueProgressBar makes the plain data; SetData loads it into a ProgressBarRun, Start arms
 * it, and repeated Advance calls move the value and step through the levels until the completion
 * handler runs. The shown value changes only through Show, which also derives the fill from the
 * current level.
 */
#include "economy/match/league_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {
std::string MaxLevelText() {
  // Without a bound localization manager the key itself serves as the text.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return "common_max_level_small";
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(
      "common_max_level_small");
}
}  // namespace

ProgressBarData BuildLeagueProgressBar(const LeagueMatchRewardViewData& data,
                                       const std::optional<Server::LeagueMilestone>& nextMilestone,
                                       float animationDuration) {
  ProgressBarData bar;
  bar.AnimationDuration = animationDuration;
  bar.BaseGainsText = "+ " + std::to_string(data.PreviousLeagueData.baseFansGain);
  bar.IsGainsValueVisible = data.FansGain > 0.f;
  std::optional<ProgressLevel> first;
  // A completed milestone is recognised by its rewards. With 80 fans before, a target of 100, 130
  // fans after and a next target of 200, the levels run from 80 to 100 of 100, then from 100 to
  // 130 of 200.
  if (!data.MilestoneCompleted.rewards.empty()) {
    ProgressLevel level;
    level.InitialValue = static_cast<float>(data.PreviousLeagueData.userFans);
    level.EndValue = level.MaxValue =
        static_cast<float>(data.PreviousLeagueData.milestoneAccumulatedFansNeeded);
    level.MaxValueText = std::to_string(data.PreviousLeagueData.milestoneAccumulatedFansNeeded);
    first = level;
  }
  ProgressLevel last;
  const float fans = static_cast<float>(data.LeagueState.fans);
  // Starting at the first level's end joins the two levels; a single level starts at the fans
  // minus the gain, such as 130 - 50 = 80.
  last.InitialValue = first ? first->EndValue : fans - data.FansGain;
  last.EndValue = fans;
  if (nextMilestone) {
    last.MaxValue = static_cast<float>(nextMilestone->accumulatedFansNeeded);
    last.MaxValueText = std::to_string(nextMilestone->accumulatedFansNeeded);
  } else {
    last.ToAnimateBarFill = false;
    last.MaxValue = fans;
    last.MaxValueText = MaxLevelText();
  }
  if (first) bar.Levels.push_back(*first);
  bar.Levels.push_back(last);
  return bar;
}

void ProgressBarRun::SetData(ProgressBarData data) {
  data_ = std::move(data);
  index_ = 0;
  elapsed_ = 0.f;
  running_ = false;
  // A handler still waiting from an earlier run is dropped here without being called.
  onCompleted_ = nullptr;
  fill_ = 0.f;
  if (data_.Levels.empty()) return;
  maxText_ = data_.Levels.front().MaxValueText;
  Show(data_.Levels.front().InitialValue);
}

std::string ProgressBarRun::ValueText() const {
  return std::to_string(static_cast<int64_t>(std::ceil(value_)));
}

void ProgressBarRun::Show(float value) {
  value_ = value;
  if (index_ >= data_.Levels.size()) return;
  const ProgressLevel& level = data_.Levels[index_];
  // The value is already set at this point, so the number goes on counting while the fill stays.
  if (!level.ToAnimateBarFill) return;
  // A level without a maximum is full rather than a division by zero.
  fill_ = level.MaxValue > 0.f ? std::clamp(value / level.MaxValue, 0.f, 1.f) : 1.f;
}

void ProgressBarRun::Start(std::function<void()> onCompleted) {
  onCompleted_ = std::move(onCompleted);
  // With no levels, or after the last one has played, the completion comes at once.
  if (index_ >= data_.Levels.size()) {
    if (auto done = std::move(onCompleted_)) done();
    return;
  }
  elapsed_ = 0.f;
  running_ = true;
  Show(data_.Levels[index_].InitialValue);
}

void ProgressBarRun::Advance(float seconds) {
  while (running_ && seconds >= 0.f) {
    const ProgressLevel& level = data_.Levels[index_];
    const float duration = std::max(data_.AnimationDuration, 0.f);
    elapsed_ += seconds;
    // A duration of zero or less ends the level in a single call.
    if (duration > 0.f && elapsed_ < duration) {
      Show(level.InitialValue + (level.EndValue - level.InitialValue) * (elapsed_ / duration));
      return;
    }
    Show(level.EndValue);
    seconds = duration > 0.f ? elapsed_ - duration : 0.f;
    elapsed_ = 0.f;
    ++index_;
    if (index_ < data_.Levels.size()) {
      maxText_ = data_.Levels[index_].MaxValueText;
      // The next level starts from its own beginning in the following frame.
      Show(data_.Levels[index_].InitialValue);
      return;
    }
    running_ = false;
    // The handler is moved out before it runs and no member is touched afterwards, so it can call
    // SetData or Start on this run.
    if (auto done = std::move(onCompleted_)) done();
    return;
  }
}

void ProgressBarRun::Kill() {
  running_ = false;
  onCompleted_ = nullptr;
}

}  // namespace zq
