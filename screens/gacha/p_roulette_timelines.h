// P_RouletteTimelines: the prize wheel's eight timelines (a component of "RouletteScreen") and
// the one playing now. Each operation stops the current timeline, makes its own current and
// plays it:
//
//   SetUp                    initial        the wheel set up for a gacha or an extra spin
//   PlayStartAccelerating    start          start pressed
//   ShowStopButton           start ready    cruise speed reached
//   PlayStop                 stop           stop pressed
//   PlayPostRoll(type)       unit reveal for a UNIT, currency reveal for any other type (the
//                            sound Shiny first)
//   PlayRefill               refill         the collected item makes way for the next one
//   PlaySummaryAfterPostRoll summary after post-roll, run to its end at once
//   Skip                     stop, run to its end at once
//   SkipToWaitingToRefill    refill, run to its end at once
//   Recycle                  all eight stopped, none current
//
// A timeline's markers are its tracks' keys: "show <path>" and "hide <path>" show and hide the
// object at that path under the screen, any other name is an event handed to OnMarker (the
// refill's "RefillReachTarget", the reveals' "UnitRevealFinished" and "CurrencyRevealFinished"). A
// timeline run to its end delivers the markers it passes on the way, as playing it would have;
// markers at time 0 apply as a timeline starts. A missing timeline is skipped: the operation only
// stops the current one.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/timeline.h"
#include "records/shared_values.h"

namespace zq {

class P_RouletteTimelines : public engine::Component {
 public:
  static constexpr const char* kRefillReachTarget = "RefillReachTarget";
  static constexpr const char* kCurrencyRevealFinished = "CurrencyRevealFinished";
  static constexpr const char* kUnitRevealFinished = "UnitRevealFinished";

  static void DescribeFields(engine::FieldList<P_RouletteTimelines>& f);

  void SetUp();
  void PlayStartAccelerating();
  void ShowStopButton();
  void PlayStop();
  void PlayPostRoll(Server::ERewardType rewardType);
  void PlayRefill();
  void PlaySummaryAfterPostRoll();
  void Skip();
  void SkipToWaitingToRefill();
  void Recycle();

  engine::Timeline* Current() const { return current_.Get(); }
  // The events of the timelines' markers (not "show"/"hide"), as they are reached.
  std::function<void(const std::string&)> OnMarker;

  engine::Ref<engine::Timeline> _initialTimeline;
  engine::Ref<engine::Timeline> _startTimeline;
  engine::Ref<engine::Timeline> _startReadyTimeline;
  engine::Ref<engine::Timeline> _stopTimeline;
  engine::Ref<engine::Timeline> _unitRevealTimeline;
  engine::Ref<engine::Timeline> _currencyRevealTimeline;
  engine::Ref<engine::Timeline> _refillTimeline;
  engine::Ref<engine::Timeline> _summaryAfterPostRollTimeline;

 protected:
  void Awake() override;

 private:
  void Play(const engine::Ref<engine::Timeline>& timeline);
  void RunToEnd(const engine::Ref<engine::Timeline>& timeline);
  void OnMarkerReached(const std::string& name);

  engine::Ref<engine::Timeline> current_;
};

}  // namespace zq
