// The tours panel (template "ToursPanel" of bundle "ui"): the tours the server offers, each an
// entry (P_TourEntry, "TourEntry") with its countdown that opens onto its encounters, one per
// difficulty (P_TourEncounterEntry, "TourEncounterEntry"), each a chain of stages. Play hands the
// encounter's next stage to the opponent selection as a tour match; a completed encounter shows
// restart instead, which starts it again on the server.
//
// The panel keeps each tour's end on the application's real-time clock and checks it every
// frame: at the first tour that has ended it asks the server for the tours on offer once and
// lists them again. Only one entry is open at a time; the entry of the tour last played opens
// by itself when the list is built. Replies that arrive after the panel was hidden are dropped.
// A tour the panel cannot list (no id, no encounters, an encounter without stages) is logged and
// left out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/claims/claimable.h"
#include "frame/pool/prefab_pool_helper.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "records/tour_records.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/competition_panel_params.h"
#include "ui/progress/p_progress_bar.h"

namespace zq {

// The stage about to be played and what it costs.
using PlayTourCallback = std::function<void(const TourToPlayData&)>;

class P_TourEncounterEntry : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_TourEncounterEntry>& f) {
    f.Add("titleTextField", &P_TourEncounterEntry::titleTextField)
        .Add("matchesTextField", &P_TourEncounterEntry::matchesTextField)
        .Add("matchProgressGroup", &P_TourEncounterEntry::matchProgressGroup)
        .Add("matchProgressbar", &P_TourEncounterEntry::matchProgressbar)
        .Add("energyTextField", &P_TourEncounterEntry::energyTextField)
        .Add("energyTextCanvasGroup", &P_TourEncounterEntry::energyTextCanvasGroup)
        .Add("energyIcon", &P_TourEncounterEntry::energyIcon)
        .Add("playButton", &P_TourEncounterEntry::playButton)
        .Add("playButtonCanvasGroup", &P_TourEncounterEntry::playButtonCanvasGroup)
        .Add("restartButton", &P_TourEncounterEntry::restartButton)
        .Add("restartButtonCanvasGroup", &P_TourEncounterEntry::restartButtonCanvasGroup)
        .Add("lockedIcon", &P_TourEncounterEntry::lockedIcon)
        .Add("lockedFeedbackText", &P_TourEncounterEntry::lockedFeedbackText)
        .Add("layout", &P_TourEncounterEntry::layout)
        .Add("_claimable", &P_TourEncounterEntry::_claimable);
  }

  void SetInfo(const std::string& pTourId, const Server::TourEncounter& pInfo,
               const std::vector<Server::TourFullId>& pPlayedStages,
               PlayTourCallback pOnPlayTourClicked);
  float GetHeight() const;
  void OnRecycled() override;
  // Registers the badge again for the encounter shown: a badge lets go of its claim while its
  // entry is hidden, and one made hidden registers only once it has woken.
  void RefreshClaimable();

  void OnPlayClick();
  void OnRestartClick();

  const TourToPlayData& NextStage() const { return _currentStageFullId; }
  bool PlayShown() const { return playShown_; }
  bool RestartShown() const { return restartShown_; }
  bool Locked() const { return locked_; }

  engine::Ref<engine::Label> titleTextField;
  engine::Ref<engine::Label> matchesTextField;
  engine::Ref<engine::CanvasGroup> matchProgressGroup;
  engine::Ref<P_ProgressBar> matchProgressbar;
  engine::Ref<engine::Label> energyTextField;
  engine::Ref<engine::CanvasGroup> energyTextCanvasGroup;
  engine::Ref<engine::Image> energyIcon;
  engine::Ref<CommonButton> playButton;
  engine::Ref<engine::CanvasGroup> playButtonCanvasGroup;
  engine::Ref<CommonButton> restartButton;
  engine::Ref<engine::CanvasGroup> restartButtonCanvasGroup;
  engine::Ref<engine::Image> lockedIcon;
  engine::Ref<engine::Label> lockedFeedbackText;
  engine::Ref<engine::LayoutElement> layout;
  // The "new" badge of the encounter (its claim: the encounter id, group Tour).
  engine::Ref<DynamicClaimable> _claimable;

 protected:
  void Awake() override;

 private:
  void UpdateButtonState();

  std::string _tourId;
  Server::TourEncounter _info;
  std::vector<Server::TourFullId> _playedStages;
  TourToPlayData _currentStageFullId;
  PlayTourCallback _onPlayTourClicked;
  std::vector<std::string> _gameModeUnlockedList;
  bool playShown_ = false;
  bool restartShown_ = false;
  bool locked_ = true;
};

class P_TourEntry : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_TourEntry>& f) {
    f.Add("titleTextField", &P_TourEntry::titleTextField)
        .Add("descriptionTextField", &P_TourEntry::descriptionTextField)
        .Add("timerTextField", &P_TourEntry::timerTextField)
        .Add("image", &P_TourEntry::image)
        .Add("encounterContainer", &P_TourEntry::encounterContainer)
        .Add("tourButton", &P_TourEntry::tourButton)
        .Add("layout", &P_TourEntry::layout)
        .Add("_claimable", &P_TourEntry::_claimable);
  }

  // `pFocusTour` is accepted and not used.
  void SetInfo(const Server::Tour& pTourInfo, const std::vector<Server::TourFullId>& pPlayedStages,
               const Server::TourFullId* pFocusTour, PlayTourCallback pOnPlayTourClicked);
  void SetOpenedState(bool pOpen, bool pInstant);
  void OnTourButtonClick();
  void OnRecycled() override;

  const Server::Tour& TourInfo() const { return tourInfo_; }
  bool IsOpen() const { return open_; }
  double SecondsLeft() const { return _secondsLeft; }
  std::string TimerText() const;
  const std::vector<engine::Ref<P_TourEncounterEntry>>& Encounters() const;

  std::function<void(P_TourEntry*)> OnTourSelected;

  engine::Ref<engine::Label> titleTextField;
  engine::Ref<engine::Label> descriptionTextField;
  engine::Ref<engine::Label> timerTextField;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::GameObject> encounterContainer;
  engine::Ref<CommonButton> tourButton;
  engine::Ref<engine::LayoutElement> layout;
  // The "new" badge of the tour (its claim: the tour id, group Tour).
  engine::Ref<DynamicClaimable> _claimable;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateTimer();

  Server::Tour tourInfo_;
  std::shared_ptr<PrefabPoolHelper<P_TourEncounterEntry>> _entryPool;
  std::vector<Server::TourFullId> _playedStages;
  double _secondsLeft = 0;
  PlayTourCallback _onPlayTourClicked;
  float closedHeight_ = -1.f;
  float openHeight_ = 0.f;
  bool open_ = false;
  bool ticking_ = false;
};

class P_TourPanel : public AUiPresenter<TourPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_TourPanel>& f) {
    f.Add("tourContainer", &P_TourPanel::tourContainer).Add("backButton", &P_TourPanel::backButton);
  }

  CommonButton* defaultBackButton() override { return backButton.Get(); }
  void Show(std::shared_ptr<TourPanelParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  void OnBackClicked();
  void OnPlayTourClicked(const TourToPlayData& data);
  void OnTourSelectedHandler(P_TourEntry* entry);
  // Runs the end-of-tour check now (it also runs every frame while the panel waits for an end).
  void CheckToursAreStillAvailables();

  const std::vector<engine::Ref<P_TourEntry>>& Entries() const;
  P_TourEntry* CurrentTourSelected() const { return _currentTourSelected.Get(); }
  const std::vector<double>& RealTimeToEndTours() const { return _realTimeToEndTours; }
  bool CheckingEnds() const { return checking_; }

  engine::Ref<engine::GameObject> tourContainer;
  engine::Ref<CommonButton> backButton;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetupTours();
  void TrySetup();
  void ClearTours();
  void OnToursUpdatedFromServer(uint64_t showing);

  std::shared_ptr<PrefabPoolHelper<P_TourEntry>> _entryPool;
  std::optional<std::vector<Server::Tour>> _tours;
  std::optional<std::vector<Server::TourFullId>> _playedStages;
  bool templateLoaded_ = false;
  std::vector<double> _realTimeToEndTours;
  engine::Ref<P_TourEntry> _currentTourSelected;
  uint64_t showing_ = 0;
  uint64_t setups_ = 0;
  bool checking_ = false;
  // This showing already asked the server once for the tours on offer.
  bool refreshed_ = false;
  // That request has not been answered yet.
  bool refreshPending_ = false;
};

}  // namespace zq
