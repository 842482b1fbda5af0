/*
 * Shows the league rewards after a match: win streak, fans multiplier and a progress bar toward
 * the next milestone. LeagueMatchRewardsView keeps the data, builds the bar's content and starts
 * its animation on request. ProgressBarView passes the values to _run, which holds the animation
 * state, and redraws from it. SetData has to come first, since the later animation start uses the
 * data stored there.
 */
#include "match/scene/league_match_rewards_view.h"

#include <optional>
#include <utility>

#include "backend/competitions/r_tours.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "match/engine/league/league_entity.h"
#include "platform/engine/game_object.h"
#include "platform/routines/scheduler.h"

namespace zq {

namespace {

// The milestone the league's state is heading for after the match; none when all are reached
// or the league is not known here.
std::optional<Server::LeagueMilestone> NextMilestone(const std::string& leagueId) {
  // Without a league registry the result is quietly none, while an unknown league id is also
  // logged as an error.
  auto leagues = Containers::TryResolve<IR_Leagues>();
  if (!leagues) return std::nullopt;
  std::shared_ptr<LeagueEntity> league = leagues->GetLeagueEntity(leagueId);
  if (!league) {
    LoggerUtil::LogError(LoggerTags::Default, "League block: unknown league '{0}'", leagueId);
    return std::nullopt;
  }
  Server::LeagueMilestone milestone;
  if (league->GetCurrentMilestone(milestone)) return milestone;
  return std::nullopt;
}

void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// --- the bar

void ProgressBarView::SetData(ProgressBarData data) {
  // The data is moved into _run, so the lines below read it back from there and not from the
  // parameter.
  _run.SetData(std::move(data));
  if (_gainValueText) {
    _gainValueText->GetGameObject().SetActive(_run.Data().IsGainsValueVisible);
    _gainValueText->SetText(_run.Data().BaseGainsText);
  }
  Draw();
}

void ProgressBarView::UpdateGainText(const std::string& text) {
  SetLabel(_gainValueText, text);
}

void ProgressBarView::StartAnimation(std::function<void()> onCompleted) {
  _run.Start(std::move(onCompleted));
  Draw();
}

void ProgressBarView::KillTween() {
  _run.Kill();
}

void ProgressBarView::Update() {
  // Running is checked before the advance, so the step that ends the run is still drawn. Without a
  // current scheduler the time step is 0.
  if (!_run.Running()) return;
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  _run.Advance(scheduler != nullptr ? scheduler->DeltaTime() : 0.f);
  Draw();
}

void ProgressBarView::Draw() {
  SetLabel(_currentValueText, _run.ValueText());
  SetLabel(_maxValueText, _run.MaxText());
  if (_fillImage) _fillImage->SetFillAmount(_run.Fill());
}

// --- the block

void LeagueMatchRewardsView::SetData(const LeagueMatchRewardViewData& data) {
  // Stored even when the block is hidden, because the gain text is taken from it when the
  // animation starts. A hidden block returns early and leaves its labels and bar as they were.
  _data = data;
  if (_containerGroup) _containerGroup->SetAlpha(data.IsVisible ? 1.f : 0.f);
  GetGameObject().SetActive(data.IsVisible);
  if (!data.IsVisible) return;
  SetLabel(_winStreakValueText, data.WinStreak);
  SetLabel(_multiplierValueText, data.FansMultiplier);
  if (_progressBarView) {
    _progressBarView->SetData(BuildLeagueProgressBar(data, NextMilestone(data.LeagueState.id),
                                                     _progressBarAnimationDuration));
  }
}

void LeagueMatchRewardsView::UpdateGainsAndStartProgressBarAnimation(
    std::function<void()> onCompleted) {
  // With no bar to animate, the callback runs at once so that a caller waiting for the end can go
  // on. It is tested first because calling an empty std::function throws.
  if (!_progressBarView) {
    if (onCompleted) onCompleted();
    return;
  }
  // Replaces the base gains text that SetData put there, just before the bar starts to move.
  _progressBarView->UpdateGainText(_data.FansGainText);
  _progressBarView->StartAnimation(std::move(onCompleted));
}

void LeagueMatchRewardsView::Close() {
  if (_progressBarView) _progressBarView->KillTween();
}

}  // namespace zq
