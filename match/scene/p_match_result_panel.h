// The match result panel, shown once the server has accepted the match's end: the final score,
// both players' small profiles, possession, passes and shots of each side, and for a league match
// the win streak and fans multiplier before and after. One template per result
// ("MatchResultPanelLose", "MatchResultPanelDraw", "MatchResultPanelWin" of bundle "ui"); its
// one button closes it and runs OnClose, with which the Gameplay scene goes back to Home. The
// result's sound plays while it is open; the device back key does nothing here.
//
// Shares whose denominator is zero (no possession counted, no pass tried) read "0.0%".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/localization/i_localization_manager.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/simulation/match_input.h"
#include "match/engine/simulation/match_time_output.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "records/match_records.h"
#include "screens/home/match_panels.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class MatchResultPanelPrefabNameHelper {
 public:
  // "MatchResultPanelLose", "MatchResultPanelDraw" or "MatchResultPanelWin"; nullopt for any
  // other value (SHOW_RESULTS has no template).
  static std::optional<std::string> GetPanelName(Server::EMatchResult matchResult);
};

class MatchResultPanelParams : public AUiPresenterParams {
 public:
  MatchResultPanelParams()
      : AUiPresenterParams("ui", "MatchResultPanelWin", ELayers::UPPER_PANEL) {}

  std::function<void()> OnClose;
  Server::EMatchType MatchType = Server::EMatchType::EXIBITION;
  zq::MatchInput MatchInput;
  std::shared_ptr<zq::MatchResult> MatchResult;
  std::optional<zq::LeagueMatchData> LeagueMatchData;

 protected:
  void ResetParams() override {
    OnClose = nullptr;
    MatchResult.reset();
    LeagueMatchData.reset();
  }
};

// The share texts of the panel.
struct MatchResultTexts {
  // part / whole x 100 in single precision, one decimal and "%"; "0.0%" for a zero whole.
  static std::string Percentage(int32_t part, int32_t whole);
  // "(7/9) 77.8%".
  static std::string Passes(int32_t passes, int32_t attempts);
};

// The league block: arrows by result and the win streak and multiplier, current values first,
// replaced by the new ones when the result's animation reaches them (never for a draw).
class P_LeagueMatchResultPanel : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_LeagueMatchResultPanel>& f) {
    f.Add("containerCanvasGroup", &P_LeagueMatchResultPanel::containerCanvasGroup)
        .Add("winStreakText", &P_LeagueMatchResultPanel::winStreakText)
        .Add("winStreakGreenArrow", &P_LeagueMatchResultPanel::winStreakGreenArrow)
        .Add("winStreakRedArrow", &P_LeagueMatchResultPanel::winStreakRedArrow)
        .Add("multiplierText", &P_LeagueMatchResultPanel::multiplierText)
        .Add("multiplierGreenArrow", &P_LeagueMatchResultPanel::multiplierGreenArrow)
        .Add("multiplierRedArrow", &P_LeagueMatchResultPanel::multiplierRedArrow);
  }
  void Show(const LeagueMatchData& data);
  void Hide();
  void Recycle();
  // The result animation's events.
  void SetNewWinStreakValue();
  void SetNewFansMultiplierValue();

  engine::Ref<engine::CanvasGroup> containerCanvasGroup;
  engine::Ref<engine::Label> winStreakText;
  engine::Ref<engine::GameObject> winStreakGreenArrow;
  engine::Ref<engine::GameObject> winStreakRedArrow;
  engine::Ref<engine::Label> multiplierText;
  engine::Ref<engine::GameObject> multiplierGreenArrow;
  engine::Ref<engine::GameObject> multiplierRedArrow;

 private:
  void SetFansMultiplierText(float multiplier);
  bool HaveToSetNewStatValueOnAnimationEvent() const;
  std::optional<LeagueMatchData> _leagueMatchData;
};

class P_MatchResultPanel : public AUiPresenter<MatchResultPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_MatchResultPanel>& f) {
    f.Add("resultScoreText", &P_MatchResultPanel::resultScoreText)
        .Add("nextButton", &P_MatchResultPanel::nextButton)
        .Add("playerSmallProfile", &P_MatchResultPanel::playerSmallProfile)
        .Add("opponentSmallProfile", &P_MatchResultPanel::opponentSmallProfile)
        .Add("_playerPossessionText", &P_MatchResultPanel::_playerPossessionText)
        .Add("_opponentPossessionText", &P_MatchResultPanel::_opponentPossessionText)
        .Add("_playerShotsText", &P_MatchResultPanel::_playerShotsText)
        .Add("_opponentShotsText", &P_MatchResultPanel::_opponentShotsText)
        .Add("_playerPassesText", &P_MatchResultPanel::_playerPassesText)
        .Add("_opponentPassesText", &P_MatchResultPanel::_opponentPassesText)
        .Add("_leaguePanel", &P_MatchResultPanel::_leaguePanel);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<MatchResultPanelParams> parameters) override;
  void Close() override;
  void OnRecycled() override;
  void SetMatchStats(const MatchStats& stats);

  engine::Ref<engine::Label> resultScoreText;
  engine::Ref<CommonButton> nextButton;
  engine::Ref<P_PlayerSmallProfile> playerSmallProfile;
  engine::Ref<P_PlayerSmallProfile> opponentSmallProfile;
  engine::Ref<engine::Label> _playerPossessionText;
  engine::Ref<engine::Label> _opponentPossessionText;
  engine::Ref<engine::Label> _playerShotsText;
  engine::Ref<engine::Label> _opponentShotsText;
  engine::Ref<engine::Label> _playerPassesText;
  engine::Ref<engine::Label> _opponentPassesText;
  engine::Ref<P_LeagueMatchResultPanel> _leaguePanel;

 private:
  void Awake() override;
  void SetProfiles();
  void SetLeagueMatchInfo();
  void PlayResultSound();
  void StopResultSound();
  bool listening_ = false;
  int32_t _resultSound = -1;
};

}  // namespace zq
