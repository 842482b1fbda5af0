// The fans bar of the match rewards panel's league block: one level from the fans before a league
// match to the fans after it, or two when the match completed a milestone (up to that milestone's
// target, then on towards the next one). After the last milestone the value counts up and the
// fill stays. A level whose maximum is 0 shows full.
//
//   ProgressBarData bar = BuildLeagueProgressBar(viewData, nextMilestone, 2.f);
//   ProgressBarRun run;
//   run.SetData(bar);
//   run.Start([] { /* every level played */ });
//   run.Advance(dt);      // each frame; Kill() stops without the completion
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/match/match_rewards_panel_params.h"
#include "records/league_records.h"

namespace zq {

struct ProgressLevel {
  float InitialValue = 0.f;
  float EndValue = 0.f;
  float MaxValue = 0.f;
  std::string MaxValueText;
  bool ToAnimateBarFill = true;
};

struct ProgressBarData {
  std::string BaseGainsText;
  std::vector<ProgressLevel> Levels;
  float AnimationDuration = 2.f;
  bool IsGainsValueVisible = false;
};

// `nextMilestone`: the league's current milestone after the match, none when all are reached.
ProgressBarData BuildLeagueProgressBar(const LeagueMatchRewardViewData& data,
                                       const std::optional<Server::LeagueMilestone>& nextMilestone,
                                       float animationDuration);

class ProgressBarRun {
 public:
  void SetData(ProgressBarData data);
  void Start(std::function<void()> onCompleted);
  void Advance(float seconds);
  // Stops a running level; the completion is not called.
  void Kill();

  bool Running() const { return running_; }
  size_t LevelIndex() const { return index_; }
  float Value() const { return value_; }
  // The value rounded up, as the bar writes it.
  std::string ValueText() const;
  const std::string& MaxText() const { return maxText_; }
  // 0..1; the last fill shown stays when the level does not animate the fill.
  float Fill() const { return fill_; }
  const ProgressBarData& Data() const { return data_; }

 private:
  void Show(float value);

  ProgressBarData data_;
  std::function<void()> onCompleted_;
  size_t index_ = 0;
  float elapsed_ = 0.f;
  float value_ = 0.f;
  float fill_ = 0.f;
  std::string maxText_;
  bool running_ = false;
};

}  // namespace zq
