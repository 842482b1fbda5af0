// The match rewards panel's league block: the win streak, the fans multiplier and the fans bar
// (ProgressBarView) filling from the fans before a league match to the fans after it, in two
// levels when the match completed a milestone. Other matches leave the block hidden.
//
//   view->SetData(params.LeagueRewardViewData);        // shows the first level's start
//   view->UpdateGainsAndStartProgressBarAnimation([] { /* bar full */ });
//   view->Close();                                     // stops the bar without its callback
//
// The bar runs on the scene's frame clock.
#pragma once

#include <functional>
#include <string>

#include "economy/match/league_progress_bar.h"
#include "economy/match/match_rewards_panel_params.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"

namespace zq {

class ProgressBarView : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<ProgressBarView>& f) {
    f.Add("_fillImage", &ProgressBarView::_fillImage)
        .Add("_currentValueText", &ProgressBarView::_currentValueText)
        .Add("_maxValueText", &ProgressBarView::_maxValueText)
        .Add("_gainValueText", &ProgressBarView::_gainValueText);
  }

  void SetData(ProgressBarData data);
  void UpdateGainText(const std::string& text);
  void StartAnimation(std::function<void()> onCompleted);
  void KillTween();
  const ProgressBarRun& Run() const { return _run; }

  engine::Ref<engine::Image> _fillImage;
  engine::Ref<engine::Label> _currentValueText;
  engine::Ref<engine::Label> _maxValueText;
  engine::Ref<engine::Label> _gainValueText;

 protected:
  void Update() override;

 private:
  void Draw();

  ProgressBarRun _run;
};

class LeagueMatchRewardsView : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<LeagueMatchRewardsView>& f) {
    f.Add("_containerGroup", &LeagueMatchRewardsView::_containerGroup)
        .Add("_winStreakValueText", &LeagueMatchRewardsView::_winStreakValueText)
        .Add("_multiplierValueText", &LeagueMatchRewardsView::_multiplierValueText)
        .Add("_progressBarView", &LeagueMatchRewardsView::_progressBarView)
        .Add("_progressBarAnimationDuration",
             &LeagueMatchRewardsView::_progressBarAnimationDuration);
  }

  void SetData(const LeagueMatchRewardViewData& data);
  void UpdateGainsAndStartProgressBarAnimation(std::function<void()> onCompleted);
  void Close();
  bool IsVisible() const { return _data.IsVisible; }

  engine::Ref<engine::CanvasGroup> _containerGroup;
  engine::Ref<engine::Label> _winStreakValueText;
  engine::Ref<engine::Label> _multiplierValueText;
  engine::Ref<ProgressBarView> _progressBarView;
  float _progressBarAnimationDuration = 2.f;

 private:
  LeagueMatchRewardViewData _data;
};

}  // namespace zq
