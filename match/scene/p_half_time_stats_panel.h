// P_HalfTimeStatsPanel: the half-time panel: the score line and, side by side, the offence and
// defence values of both line-ups in each field area with a marker on the better side of every
// pair. The filter button cycles both values -> attack only -> defence only -> both, its caption
// following ("attack_and_defence", "attack_stats", "defence_stats"). Resume (and the back key)
// runs OnResumeGame and closes; the substitutions button hands over to the substitutions panel
// and closes (shown only while a substitutions opener is set). Opened by the match, the panel
// plays its intro timeline with the field-creation sound and announces the intro's end with
// HalfTimeStatsAnimationCompletedSignal on the scene's signal bus; the skip button runs the intro
// to its end once.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "frame/localization/i_localization_manager.h"
#include "match/scene/half_time_stats_panel_params.h"
#include "match/scene/p_match_score.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "ui/buttons/common_button.h"
#include "ui/lineup_stats/p_line_up_stats.h"
#include "ui/lineup_stats/p_line_ups_comparison.h"
#include "ui/presenters/a_ui_presenter.h"

namespace zq {

class P_HalfTimeStatsPanel : public AUiPresenter<HalfTimeStatsPanelParams> {
 public:
  enum class EFilter : int32_t { ShowDefence = 0, ShowAttack = 1, ShowBoth = 2 };
  // Shows the substitutions panel for these parameters (the panel's own data).
  using SubstitutionsOpener = std::function<void(const HalfTimeStatsPanelParams&)>;

  static void DescribeFields(engine::FieldList<P_HalfTimeStatsPanel>& f) {
    f.Add("_matchScore", &P_HalfTimeStatsPanel::_matchScore)
        .Add("_playerStats", &P_HalfTimeStatsPanel::_playerStats)
        .Add("_opponentStats", &P_HalfTimeStatsPanel::_opponentStats)
        .Add("_lineUpsComparison", &P_HalfTimeStatsPanel::_lineUpsComparison)
        .Add("_changeStatsFilterButton", &P_HalfTimeStatsPanel::_changeStatsFilterButton)
        .Add("_resumeGameButton", &P_HalfTimeStatsPanel::_resumeGameButton)
        .Add("_goToSubstitutionsButton", &P_HalfTimeStatsPanel::_goToSubstitutionsButton)
        .Add("_changeStatsFilterText", &P_HalfTimeStatsPanel::_changeStatsFilterText)
        .Add("_playableDirector", &P_HalfTimeStatsPanel::_playableDirector)
        .Add("_skipAnimation", &P_HalfTimeStatsPanel::_skipAnimation);
  }

  P_HalfTimeStatsPanel();

  // The substitutions panel's opener every panel uses (none: the button is hidden).
  static void SetSubstitutionsOpener(SubstitutionsOpener opener);

  CommonButton* defaultBackButton() override { return _resumeGameButton.Get(); }
  void Show(std::shared_ptr<HalfTimeStatsPanelParams> parameters) override;
  void OnRecycled() override;
  EFilter CurrentFilter() const { return _currentFilter; }

  engine::Ref<P_MatchScore> _matchScore;
  engine::Ref<P_LineUpStats> _playerStats;
  engine::Ref<P_LineUpStats> _opponentStats;
  engine::Ref<P_LineUpsComparison> _lineUpsComparison;
  engine::Ref<CommonButton> _changeStatsFilterButton;
  engine::Ref<CommonButton> _resumeGameButton;
  engine::Ref<CommonButton> _goToSubstitutionsButton;
  engine::Ref<engine::Label> _changeStatsFilterText;
  engine::Ref<engine::Timeline> _playableDirector;
  engine::Ref<CommonButton> _skipAnimation;

 private:
  void SetFilterActions();
  void StatsSetup(const HalfTimeStatsPanelParams& params);
  void ButtonsSetup();
  void PlayFieldCreationSound();
  void FireAnimationCompleteEvent();
  void SkipIntro();
  void ResumeGame();
  void GoToSubstitutions();
  void NextState();
  void ShowDefence();
  void ShowAttackField();
  void ShowBothStats();
  void WriteCaption(const char* key);

  std::map<EFilter, std::function<void()>> _stateActions;
  std::map<EFilter, EFilter> _stateOrder;
  EFilter _currentFilter = EFilter::ShowBoth;
  std::shared_ptr<ILocalizationManager> _localizationManager;
};

}  // namespace zq
