// The league line-up panel (template "LeagueLineUp_Panel" of bundle "leagues"): the line-up a
// player takes into one league, in the line-up editor of the home screens, with enrol (paying
// the entry fee) for a league not joined yet, or continue to the league's opponent selection.
//
// LeagueLineUpPanelPresenter answers the line-up builder (ShowLineUp) and the enrolment
// (OnUserHasEnrolledInLeague); LeagueLineUpPanelModel is the scene's single state the view reads.
// Enrol is offered only while every card of the line-up fits the league, checked again at each
// change of the line-up. Leaving a league not joined asks first and drops its copied line-up.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/leagues/uc_enroll_league.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "economy/lineup/uc_line_up_subscriptions.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class P_LineUpPrefabInstantiator;

class LeagueLineUpPanelViewParams final : public AUiPresenterParams {
 public:
  LeagueLineUpPanelViewParams()
      : AUiPresenterParams("leagues", "LeagueLineUp_Panel", ELayers::UPPER_PANEL) {}
};

class LeagueLineUpPanelModel {
 public:
  void SetIsOpen(bool open) {
    IsOpen = open;
    if (!open && Closed) Closed();
  }
  void SetEnrollButtonEnabled(bool enabled) {
    EnrollButtonEnabled = enabled;
    if (EnrollButtonEnabledChanged) EnrollButtonEnabledChanged(enabled);
  }

  // Raised by the view, answered by the presenter.
  std::function<void()> BackPressed;
  std::function<void()> ContinuePressed;
  std::function<void()> EnrollPressed;
  // Raised by the presenter, answered by the open view.
  std::function<void()> Closed;
  std::function<void(bool)> EnrollButtonEnabledChanged;

  bool IsOpen = false;
  bool EnrollButtonEnabled = false;
  std::string LeagueId;
  std::string EnrollText;
  bool EnrollButtonVisible = false;
  bool ContinueButtonVisible = false;
  bool BlockSubstitutions = false;
  std::shared_ptr<::zq::LeagueEntity> LeagueEntity;
};

class LeagueLineUpPanelPresenter final
    : public IShowLineUpBuilderOutput,
      public IUserHasEnrolledInLeagueOutput,
      public std::enable_shared_from_this<LeagueLineUpPanelPresenter> {
 public:
  explicit LeagueLineUpPanelPresenter(std::shared_ptr<LeagueLineUpPanelModel> model);
  ~LeagueLineUpPanelPresenter() override;

  void ShowLineUp(const ShowLineUpBuilderOutputData& data) override;
  void OnUserHasEnrolledInLeague(const Server::LeagueState& state) override;

  void OnBack();
  void OnEnroll();
  void OnContinue();
  // The warning's two answers when leaving a league not joined.
  void LeaveWithoutEnrolling();
  void ClosePanel();

  // Every card of the line-up fits the league (empty slots do not count).
  static bool LineUpFits(const ::zq::LeagueEntity& league, const LineUp& lineUp);

 private:
  void Subscribe();
  void OnLineUpUpdated(int id, const std::shared_ptr<LineUp>& lineUp);

  std::shared_ptr<LeagueLineUpPanelModel> model_;
  ShowLineUpBuilderOutputData data_;
  UC_LineUpSubscription::Handler lineUpHandler_;
  bool subscribedToModel_ = false;
  bool subscribedToLineUps_ = false;
};

class P_LeagueLineUpPanel : public AUiPresenter<LeagueLineUpPanelViewParams> {
 public:
  static void DescribeFields(engine::FieldList<P_LeagueLineUpPanel>& f) {
    f.Add("prefabInstantiatorContainer", &P_LeagueLineUpPanel::prefabInstantiatorContainer)
        .Add("backButton", &P_LeagueLineUpPanel::backButton)
        .Add("continueButton", &P_LeagueLineUpPanel::continueButton)
        .Add("enrollText", &P_LeagueLineUpPanel::enrollText)
        .Add("enrollButton", &P_LeagueLineUpPanel::enrollButton)
        .Add("titleText", &P_LeagueLineUpPanel::titleText);
  }

  CommonButton* defaultBackButton() override { return backButton.Get(); }
  void Show(std::shared_ptr<LeagueLineUpPanelViewParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  P_LineUpPrefabInstantiator* Editor() const;

  engine::Ref<engine::GameObject> prefabInstantiatorContainer;
  engine::Ref<CommonButton> backButton;
  engine::Ref<CommonButton> continueButton;
  engine::Ref<engine::Label> enrollText;
  engine::Ref<CommonButton> enrollButton;
  engine::Ref<engine::Label> titleText;

 protected:
  void Awake() override;

 private:
  void OnBackClicked();
  void OnContinueClicked();
  void OnEnrollClicked();
  void ShowEditor();

  std::shared_ptr<LeagueLineUpPanelModel> model_;
  engine::Ref<engine::Component> editor_;
  uint64_t editorGeneration_ = 0;
  uint64_t showing_ = 0;
};

}  // namespace zq
