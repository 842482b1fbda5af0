// The way into a match: the opponent selection panel ("ui"/"OpponentSelectionPanel") and the
// matchmaking panel ("ui"/"MatchMakingPanel").
//
// P_OpponentSelectionPanel asks the server for the opponents (or shows the last ones again),
// fills the player's row and the three opponent rows (only the first three opponents; rows
// without one are hidden), and on a choice checks the tour's end and the squad's limit before
// opening the matchmaking panel, whose back button reopens this panel with the same opponents
// and no new request. Back is ignored until the opponents show. Every late answer after the
// panel closed changes nothing.
//
// P_MatchMakingPanel shows both sides (P_PlayerSmallProfile: name, level, best unit's portrait)
// with their formation and record and a play button with the match's energy cost. Play checks
// the tour is still open, then the energy against the cost, read after the balances were
// synchronised with the server (a short balance opens the buy-energy
// popup, whose close gives the button back), spends it, starts the match on the server and loads
// the Gameplay scene with the answer. A league that ended meanwhile (47) gives the energy back.
//
// For a tour match the panel shows P_MatchProgress, the tour's stages with the one about to be
// played; for any other it stays hidden.
//
// P_PlayerSmallProfile is reused by the result and comparer screens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "economy/match/opponent_selection_panel_params.h"
#include "frame/errors/zq_error.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/simulation/player_match_stats.h"
#include "match/engine/units/unit.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/particle_system.h"
#include "platform/engine/ui/slider.h"
#include "platform/rx/disposable.h"
#include "platform/tween/tween.h"
#include "records/league_records.h"
#include "records/match_records.h"
#include "screens/home/home_localized_text.h"
#include "screens/home/league_opponent_selection_model.h"
#include "screens/home/p_main.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"

namespace zq {

class P_PlayerSmallProfile : public engine::Component {
 public:
  static constexpr int32_t kMaxNameLength = 9;
  static void DescribeFields(engine::FieldList<P_PlayerSmallProfile>& f) {
    f.Add("playerName", &P_PlayerSmallProfile::playerName)
        .Add("playerLevel", &P_PlayerSmallProfile::playerLevel)
        .Add("bestUnit", &P_PlayerSmallProfile::bestUnit);
  }
  void SetInfo(const PlayerSmallProfile& profile, const std::shared_ptr<Unit>& bestUnit);
  void Clear();

  engine::Ref<engine::Label> playerName;
  engine::Ref<engine::Label> playerLevel;
  engine::Ref<P_BestUnit> bestUnit;
};

class OpponentSelectionRow;

// The view of one row of the opponent selection: it watches the row's entry of the model (the
// player's own, or opponent i's) and fills the row's labels, images and button from it; the
// button's press is opponent i's command. The player's row has no press.
class UserDataItemView {
 public:
  static constexpr float ALPHA_VISIBLE = 1.f;
  static constexpr float ALPHA_INVISIBLE = 0.f;

  UserDataItemView(OpponentSelectionRow& components, bool isLocalUser,
                   std::shared_ptr<LeagueOpponentSelectionModel> model, int opponentIndex);
  ~UserDataItemView() { Dispose(); }
  UserDataItemView(const UserDataItemView&) = delete;
  UserDataItemView& operator=(const UserDataItemView&) = delete;

  // Ends the subscriptions and takes the button's listeners off.
  void Dispose();

 private:
  void Show(const OpponentSelection::UserData& data);

  engine::Ref<OpponentSelectionRow> components_;
  bool isLocalUser_ = false;
  std::shared_ptr<LeagueOpponentSelectionModel> model_;
  rx::CompositeDisposable subscriptions_;
  bool listening_ = false;
};

// The league's re-roll button, as the model says: the group's visibility, the caption and
// whether it can be pressed. A press is the model's re-roll command.
class LeagueReRollOpponentsButtonView {
 public:
  LeagueReRollOpponentsButtonView(engine::Ref<engine::CanvasGroup> group,
                                  engine::Ref<CommonButton> button, engine::Ref<engine::Label> text,
                                  std::shared_ptr<LeagueOpponentSelectionModel> model);
  ~LeagueReRollOpponentsButtonView() { Recycle(); }
  LeagueReRollOpponentsButtonView(const LeagueReRollOpponentsButtonView&) = delete;
  LeagueReRollOpponentsButtonView& operator=(const LeagueReRollOpponentsButtonView&) = delete;

  void Recycle();

 private:
  engine::Ref<engine::CanvasGroup> group_;
  engine::Ref<CommonButton> button_;
  engine::Ref<engine::Label> text_;
  std::shared_ptr<LeagueOpponentSelectionModel> model_;
  rx::CompositeDisposable subscriptions_;
};

// One row of the opponent selection: a player's card, its record and, for an opponent, the
// button that chooses it. In a league match the record gives way to the league's figures: on the
// player's row the win streak, the fans multiplier and the fans towards the next milestone, on an
// opponent's row its difficulty (a bar lighting one slot more than the difficulty's step, the
// hardest with particles) and the fans a victory brings.
//
// The row writes what it shows into the opponent selection's model; its view draws it. A row
// used outside the opponent selection (the matchmaking panel's) keeps a model of its own.
class OpponentSelectionRow : public engine::Component {
 public:
  // The colours of a difficulty's bar: an empty slot, a full slot and the outlines.
  struct DifficultyColours {
    engine::Color emptySlot;
    engine::Color fullSlot;
    engine::Color glow;
  };
  static void DescribeFields(engine::FieldList<OpponentSelectionRow>& f) {
    f.Add("profile", &OpponentSelectionRow::profile)
        .Add("formationText", &OpponentSelectionRow::formationText)
        .Add("winsText", &OpponentSelectionRow::winsText)
        .Add("drawsText", &OpponentSelectionRow::drawsText)
        .Add("losesText", &OpponentSelectionRow::losesText)
        .Add("button", &OpponentSelectionRow::button)
        .Add("defaultBlock", &OpponentSelectionRow::defaultBlock)
        .Add("leagueBlock", &OpponentSelectionRow::leagueBlock)
        .Add("winStreakText", &OpponentSelectionRow::winStreakText)
        .Add("fansMultiplierText", &OpponentSelectionRow::fansMultiplierText)
        .Add("currentFansText", &OpponentSelectionRow::currentFansText)
        .Add("milestoneFansText", &OpponentSelectionRow::milestoneFansText)
        .Add("milestoneBar", &OpponentSelectionRow::milestoneBar)
        .Add("difficultyText", &OpponentSelectionRow::difficultyText)
        .Add("fansToWinText", &OpponentSelectionRow::fansToWinText)
        .Add("difficultySlots", &OpponentSelectionRow::difficultySlots)
        .Add("difficultyOutlines", &OpponentSelectionRow::difficultyOutlines)
        .Add("difficultyParticles", &OpponentSelectionRow::difficultyParticles);
  }
  // Binds the row to entry `opponentIndex` of `model` (or to the player's entry) and builds its
  // view; an opponent row answers its entry's press.
  void Initialize(bool isLocalUser, std::shared_ptr<LeagueOpponentSelectionModel> model,
                  int opponentIndex);
  // `leagueExtra` is the opponents' league data of a league match (the server's text); `index`
  // the opponent's place in it; `onClick` is told the index when the row is chosen. A row not
  // yet bound to that entry is bound to a model of its own.
  void SetPlayerData(const Server::OpponentData& data, bool isLocalUser,
                     Server::EMatchType matchType = Server::EMatchType::EXIBITION,
                     const std::string& leagueExtra = "", int index = 0,
                     std::function<void(int)> onClick = nullptr);
  // The row's button on or off; nothing before the row has data to show.
  void EnableButton(bool enabled);
  // Ends the row's subscriptions and drops its view and callback.
  void Recycle();
  // The press of an opponent row's button.
  void OnClicked();
  // Lights the bar for a difficulty: slots 0 … step full, the rest empty.
  void ShowDifficulty(Server::OpponentDifficulty difficulty);
  // Slots 0 … `activeBlocks` full in the difficulty's colours, the particles on or off.
  void ShowDifficultyBar(int32_t activeBlocks, Server::OpponentDifficulty difficulty,
                         bool particles);
  static DifficultyColours ColoursOf(Server::OpponentDifficulty difficulty);
  // What the server's opponent shows as, on the player's row or opponent `index`'s.
  static std::shared_ptr<OpponentSelection::UserData> DisplayData(const Server::OpponentData& data,
                                                                  bool isLocalUser,
                                                                  Server::EMatchType matchType,
                                                                  const std::string& leagueExtra,
                                                                  int index);
  const std::shared_ptr<LeagueOpponentSelectionModel>& Model() const { return model_; }

  engine::Ref<P_PlayerSmallProfile> profile;
  engine::Ref<engine::Label> formationText;
  engine::Ref<engine::Label> winsText;
  engine::Ref<engine::Label> drawsText;
  engine::Ref<engine::Label> losesText;
  engine::Ref<CommonButton> button;
  engine::Ref<engine::CanvasGroup> defaultBlock;
  engine::Ref<engine::CanvasGroup> leagueBlock;
  engine::Ref<engine::Label> winStreakText;
  engine::Ref<engine::Label> fansMultiplierText;
  engine::Ref<engine::Label> currentFansText;
  engine::Ref<engine::Label> milestoneFansText;
  engine::Ref<engine::Image> milestoneBar;
  engine::Ref<engine::Label> difficultyText;
  engine::Ref<engine::Label> fansToWinText;
  std::vector<engine::Ref<engine::Image>> difficultySlots;
  std::vector<engine::Ref<engine::Image>> difficultyOutlines;
  engine::Ref<engine::ParticleSystem> difficultyParticles;

 protected:
  void OnDestroy() override { Recycle(); }

 private:
  rx::ReactiveProperty<std::shared_ptr<OpponentSelection::UserData>>* Entry() const;

  std::shared_ptr<LeagueOpponentSelectionModel> model_;
  std::unique_ptr<UserDataItemView> view_;
  rx::CompositeDisposable subscriptions_;
  std::function<void(int)> onClick_;
  bool isLocalUser_ = false;
  int opponentIndex_ = 0;
};

// The progress through the tour a tour match belongs to: a bar over the tour's stages with the
// stage about to be played, slid in to its open position and out to its closed one in 0.4 s.
class P_MatchProgress : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.4f;
  static void DescribeFields(engine::FieldList<P_MatchProgress>& f) {
    f.Add("progressBar", &P_MatchProgress::progressBar)
        .Add("stageText", &P_MatchProgress::stageText)
        .Add("openPositionY", &P_MatchProgress::openPositionY)
        .Add("closedPositionY", &P_MatchProgress::closedPositionY);
  }
  // `current` stages played of `total`; the last stage about to be played is reported.
  void Show(float current, float total, bool instant);
  void Hide(bool instant);
  // Whether the stage about to be played is the tour's last.
  static bool CheckTourCompleted(int current, int total) { return current >= total - 1; }

  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Label> stageText;
  float openPositionY = 0.f;
  float closedPositionY = -600.f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SlideTo(float y, bool instant);

  tween::Tween slide_;
};

class MatchMakingPanelParams final : public AUiPresenterParams {
 public:
  MatchMakingPanelParams() : AUiPresenterParams("ui", "MatchMakingPanel", ELayers::UPPER_PANEL) {}

  Server::EMatchType MatchType = Server::EMatchType::EXIBITION;
  std::string MatchExtraData;
  double RealTimeToEndTour = 0;
  int32_t EnergyCost = 0;
  std::shared_ptr<Server::GetMatchOpponentsResponse> PreMatchData;
  int32_t SelectedOpponent = 0;
  std::function<void()> BackCallback;

 protected:
  void ResetParams() override {
    MatchExtraData.clear();
    EnergyCost = 0;
    PreMatchData.reset();
    SelectedOpponent = 0;
    BackCallback = nullptr;
  }
};

class P_OpponentSelectionPanel : public AUiPresenter<OpponentSelectionPanelParams> {
 public:
  static constexpr int kRows = 3;
  static void DescribeFields(engine::FieldList<P_OpponentSelectionPanel>& f) {
    f.Add("loadingCanvas", &P_OpponentSelectionPanel::loadingCanvas)
        .Add("contentCanvas", &P_OpponentSelectionPanel::contentCanvas)
        .Add("headerText", &P_OpponentSelectionPanel::headerText)
        .Add("playerData", &P_OpponentSelectionPanel::playerData)
        .Add("opponentsData", &P_OpponentSelectionPanel::opponentsData)
        .Add("backButton", &P_OpponentSelectionPanel::backButton)
        .Add("recordHead", &P_OpponentSelectionPanel::recordHead)
        .Add("reRollButtonCanvasGroup", &P_OpponentSelectionPanel::reRollButtonCanvasGroup)
        .Add("rerollButton", &P_OpponentSelectionPanel::rerollButton)
        .Add("rerollCountText", &P_OpponentSelectionPanel::rerollCountText);
  }

  CommonButton* defaultBackButton() override { return backButton.Get(); }
  void Show(std::shared_ptr<OpponentSelectionPanelParams> parameters) override;
  void OnRecycled() override;

  // A row's choice (its button, or a test).
  void OnOpponentSelected(int index);
  void OnBack();
  // The league's re-roll: new opponents for the re-roll price.
  void OnReRoll();
  // The re-roll button's text and whether it can be pressed: while re-rolls are left.
  struct ReRollCaption {
    std::string text;
    bool enabled = false;
  };
  static ReRollCaption ReRollCaptionFor(const Server::LeagueRerollState& state, int32_t maxReRolls);
  bool IsLoading() const { return loading_; }
  const std::shared_ptr<Server::GetMatchOpponentsResponse>& Opponents() const { return response_; }
  // The home scene's model the rows and the re-roll button are drawn from.
  const std::shared_ptr<LeagueOpponentSelectionModel>& Model() const { return model_; }

  engine::Ref<engine::CanvasGroup> loadingCanvas;
  engine::Ref<engine::CanvasGroup> contentCanvas;
  engine::Ref<engine::Label> headerText;
  engine::Ref<OpponentSelectionRow> playerData;
  std::vector<engine::Ref<OpponentSelectionRow>> opponentsData;
  engine::Ref<CommonButton> backButton;
  // The record's column heads, hidden in a league match.
  engine::Ref<engine::CanvasGroup> recordHead;
  engine::Ref<engine::CanvasGroup> reRollButtonCanvasGroup;
  engine::Ref<CommonButton> rerollButton;
  engine::Ref<engine::Label> rerollCountText;

 private:
  void SetReRollButton();
  void OnReRollFailed(const ZqError& error);
  void OnOpponents(const std::shared_ptr<Server::GetMatchOpponentsResponse>& response);
  void ShowContent();
  void SetButtonsEnabled(bool enabled);
  void OpenMatchMaking(int index);
  void ShowTourEnded();

  std::shared_ptr<Server::GetMatchOpponentsResponse> response_;
  std::shared_ptr<LeagueOpponentSelectionModel> model_;
  std::unique_ptr<LeagueReRollOpponentsButtonView> reRollView_;
  rx::CompositeDisposable subscriptions_;
  bool loading_ = true;
  bool reRolling_ = false;
  uint64_t showing_ = 0;
};

class P_MatchMakingPanel : public AUiPresenter<MatchMakingPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_MatchMakingPanel>& f) {
    f.Add("localUser", &P_MatchMakingPanel::localUser)
        .Add("opponent", &P_MatchMakingPanel::opponent)
        .Add("playButton", &P_MatchMakingPanel::playButton)
        .Add("costText", &P_MatchMakingPanel::costText)
        .Add("backButton", &P_MatchMakingPanel::backButton)
        .Add("tourProgress", &P_MatchMakingPanel::tourProgress)
        .Add("titleText", &P_MatchMakingPanel::titleText);
  }

  // The back key does nothing here.
  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<MatchMakingPanelParams> parameters) override;
  void OnRecycled() override;

  void OnPlayMatchClicked();
  void OnBackClicked();
  // The play button's caption for a cost.
  static std::string CostCaption(int32_t cost);
  bool IsPlayInteractable() const { return playInteractable_; }
  bool IsWaitingForSync() const { return awaitingSync_; }

  engine::Ref<OpponentSelectionRow> localUser;
  engine::Ref<OpponentSelectionRow> opponent;
  engine::Ref<CommonButton> playButton;
  engine::Ref<engine::Label> costText;
  engine::Ref<CommonButton> backButton;
  engine::Ref<P_MatchProgress> tourProgress;
  // The title, named after the match type ("match_name_type_<type>").
  engine::Ref<HomeLocalizedText> titleText;

 protected:
  void OnDestroy() override;

 private:
  void SetPlayInteractable(bool interactable);
  void ShowTourProgress();
  void OnCurrenciesSynced(const std::vector<std::shared_ptr<PlayerDataCurrency>>& currencies);
  void StopWaitingForSync();
  void CheckEnergy();
  void StartMatch();
  void OnStartMatchSuccess(const std::shared_ptr<MatchGameplayInfo>& info);
  void RefundMatchCost();

  int32_t matchEnergyCost_ = 0;
  bool playInteractable_ = false;
  bool awaitingSync_ = false;
  uint64_t showing_ = 0;
};

}  // namespace zq
