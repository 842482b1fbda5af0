// The substitutions panel of half time ("HalfTimeLineUp_Panel" of bundle "ui_half_time"), opened
// by the half-time stats panel's substitutions button: the score line, the substitutions still
// allowed out of the maximum (the caption follows each substitution at once), the line-up editor
// in its half-time form ("ui_half_time"/"HalfTimeLineUpPrefabInstantiator": the field with its
// card slots and the opponent's line-up, power numbers, formation selector and change view) and
// two buttons: play (the second half starts) and stats (back to the stats panel with the line-up
// as it now is). Substitutions are made in the editor: a card dragged onto another swaps them, a
// slot tapped opens the half-time substitution popup; the half-time substitution use case counts
// them and refuses one over the limit, and the line-up stays local to the match. The editor is
// made on the first showing and set up again on every later one. The back key does nothing here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/substitution/uc_available_substitutions_subscription.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/lineup/line_up.h"
#include "match/scene/p_match_score.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "records/league_records.h"
#include "screens/home/p_line_up.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class HalfTimeLineUpPanelParams : public AUiPresenterParams {
 public:
  HalfTimeLineUpPanelParams()
      : AUiPresenterParams("ui_half_time", "HalfTimeLineUp_Panel", ELayers::UPPER_PANEL) {}

  void Setup(std::shared_ptr<LineUp> playerLineUp, std::shared_ptr<LineUp> opponentLineUp,
             int32_t availableSubstitutions, int32_t maxSubstitutions, MatchStatus matchStatus,
             std::function<void()> onResumeGame,
             std::optional<Server::LeagueMatchExtraData> leagueMatchExtraData) {
    PlayerLineUp = std::move(playerLineUp);
    OpponentLineUp = std::move(opponentLineUp);
    AvailableSubstitutions = availableSubstitutions;
    MaxSubstitutions = maxSubstitutions;
    Status = std::move(matchStatus);
    OnResumeGame = std::move(onResumeGame);
    LeagueMatchExtraData = std::move(leagueMatchExtraData);
  }

  std::shared_ptr<LineUp> PlayerLineUp;
  std::shared_ptr<LineUp> OpponentLineUp;
  std::function<void()> OnResumeGame;
  int32_t AvailableSubstitutions = 0;
  int32_t MaxSubstitutions = 0;
  MatchStatus Status;
  std::optional<Server::LeagueMatchExtraData> LeagueMatchExtraData;

 protected:
  void ResetParams() override {
    OnResumeGame = nullptr;
    PlayerLineUp.reset();
    OpponentLineUp.reset();
    LeagueMatchExtraData.reset();
  }
};

class P_HalfTimeLineUpPanel : public AUiPresenter<HalfTimeLineUpPanelParams> {
 public:
  static constexpr const char* kEditorAsset = "HalfTimeLineUpPrefabInstantiator";

  static void DescribeFields(engine::FieldList<P_HalfTimeLineUpPanel>& f) {
    f.Add("_matchScore", &P_HalfTimeLineUpPanel::_matchScore)
        .Add("_prefabInstantiatorContainer", &P_HalfTimeLineUpPanel::_prefabInstantiatorContainer)
        .Add("_playButton", &P_HalfTimeLineUpPanel::_playButton)
        .Add("_statsButton", &P_HalfTimeLineUpPanel::_statsButton)
        .Add("_availableSubstitutionsText", &P_HalfTimeLineUpPanel::_availableSubstitutionsText);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<HalfTimeLineUpPanelParams> parameters) override;
  void Close() override;

  int32_t AvailableSubstitutions() const { return _availableSubstitutions; }
  const std::string& AvailableSubstitutionsText() const;
  // The hosted line-up editor, once made (null before the first showing).
  P_LineUpPrefabInstantiator* Editor() const;
  // How many times the editor reported its set-up complete.
  int EditorSetups() const { return editorSetups_; }

  engine::Ref<P_MatchScore> _matchScore;
  engine::Ref<engine::GameObject> _prefabInstantiatorContainer;
  engine::Ref<CommonButton> _playButton;
  engine::Ref<CommonButton> _statsButton;
  engine::Ref<engine::Label> _availableSubstitutionsText;

 private:
  void OnRecycled() override;
  void SetupLineUpPrefab(P_LineUpPrefabInstantiator& editor);
  void SetAvailableSubstitutionsText(int32_t available, int32_t maximum);
  void OnAvailableSubstitutionsUpdated(int available);
  void SubscribeToEvents();
  void UnsubscribeToEvents();
  void OnPlayButton();
  void OpenStatsPanel();
  void OnSetupComplete() { ++editorSetups_; }
  std::string LeagueId() const;

  int32_t _availableSubstitutions = 0;
  int32_t _maxSubstitutions = 0;
  engine::Ref<P_LineUpPrefabInstantiator> editor_;
  uint64_t editorGeneration_ = 0;
  bool loadingEditor_ = false;
  int editorSetups_ = 0;
  bool subscribed_ = false;
  std::shared_ptr<IUC_AvailableSubstitutionsSubscription> subscription_;
};

}  // namespace zq
