/*
 * Runs the league line-up panel from opening to enrolling, continuing or leaving. ShowLineUp
 * copies the league's data, fills the shared model and then opens the window; the view reads the
 * model in Show and installs its callbacks there. Clicks travel from the view through the model's
 * functions to the presenter, while closing and the enrol button's state travel back the same way.
 * Enrolling does not close the panel itself: that waits for OnUserHasEnrolledInLeague. Panels and
 * editors are pooled, so the view numbers its showings and drops callbacks belonging to an earlier
 * one.
 */
#include "screens/competition/league_line_up_panel.h"

#include "backend/assets/uc_load_asset.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "economy/lineup/uc_get_line_up.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/lineup/line_up.h"
#include "screens/competition/competition_ui.h"
#include "screens/home/p_line_up.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/top_currencies_panel_helper.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

constexpr const char* kEditor = "LeagueLineUpPrefabInstantiator";

void ShowLeaguesPanel() {
  if (auto leagues = Containers::TryResolve<IShowLeaguesPanel>()) leagues->Show();
}

}  // namespace

// --- LeagueLineUpPanelPresenter

LeagueLineUpPanelPresenter::LeagueLineUpPanelPresenter(
    std::shared_ptr<LeagueLineUpPanelModel> model)
    : model_(std::move(model)) {}

LeagueLineUpPanelPresenter::~LeagueLineUpPanelPresenter() {
  // The handler is bound to the raw this pointer, so it has to be withdrawn before the presenter
  // goes, even if the panel was still open.
  if (subscribedToLineUps_) ObjectPool::Get<UC_LineUpSubscription>()->Unsubscribe(lineUpHandler_);
}

bool LeagueLineUpPanelPresenter::LineUpFits(const ::zq::LeagueEntity& league,
                                            const LineUp& lineUp) {
  return league.LineUpUnitsFitsRequirements(lineUp.GetUnits());
}

void LeagueLineUpPanelPresenter::Subscribe() {
  // Called from ShowLineUp and not from the constructor, where weak_from_this would still be
  // empty. The flag keeps later showings from wiring again.
  if (subscribedToModel_) return;
  subscribedToModel_ = true;
  // The presenter owns the model and the model stores these functions; capturing a shared pointer
  // would make a cycle that keeps both alive.
  std::weak_ptr<LeagueLineUpPanelPresenter> weak = weak_from_this();
  model_->BackPressed = [weak] {
    if (auto self = weak.lock()) self->OnBack();
  };
  model_->EnrollPressed = [weak] {
    if (auto self = weak.lock()) self->OnEnroll();
  };
  model_->ContinuePressed = [weak] {
    if (auto self = weak.lock()) self->OnContinue();
  };
}

void LeagueLineUpPanelPresenter::ShowLineUp(const ShowLineUpBuilderOutputData& data) {
  Subscribe();
  if (!data.LeagueEntity || !data.LineUp) {
    LoggerUtil::LogError(LoggerTags::Default, "League {0} has no line-up to show", data.LeagueId);
    return;
  }
  // Buying currencies from the top bar is switched off while a league is not joined yet.
  // ClosePanel switches it back on, so leave the panel through it.
  if (!data.IsUserEnrolled) TopCurrenciesPanelHelper().DisableTopCurrenciesBarBuyButtons();
  data_ = data;
  if (data.ShowFirstTimePopUp) {
    auto popup = ObjectPool::Get<Generic1ButtonPopupParams>();
    popup->Title = competition::Text("league_popup_lineup_tutorial_title");
    popup->Message = competition::Text("league_popup_lineup_tutorial_description");
    popup->ButtonText = competition::Text("league_popup_lineup_tutorial_button_accept");
    popup->ButtonCallback = [] {};
    popup->ButtonCloseCallback = [] {};
    competition::ShowWindow(popup);
  }
  // One flag decides the mode. Not enrolled: enrol is shown and cards may be swapped. Enrolled:
  // continue is shown and substitutions are blocked.
  model_->EnrollButtonVisible = !data.IsUserEnrolled;
  model_->ContinueButtonVisible = data.IsUserEnrolled;
  model_->BlockSubstitutions = data.IsUserEnrolled;
  // The entry fee is passed as text variables; an amount of 50 becomes the value "50" beside the
  // currency's id as icon.
  model_->EnrollText = competition::Text(
      "league_lineup_button_enrol",
      {{"icon", data.EnrollCost.Id}, {"value", std::to_string(data.EnrollCost.Amount)}});
  model_->LeagueId = data.LeagueId;
  model_->LeagueEntity = data.LeagueEntity;
  model_->IsOpen = true;
  // The model must be complete before the window is shown below, since the view copies texts,
  // visibility and this state when it opens.
  model_->SetEnrollButtonEnabled(LineUpFits(*data.LeagueEntity, *data.LineUp));
  LoggerUtil::Log(LoggerTags::Default, "League line-up of {0} shown, enrolled: {1}", data.LeagueId,
                  data.IsUserEnrolled ? "yes" : "no");
  competition::ShowWindow(ObjectPool::Get<LeagueLineUpPanelViewParams>());
  // A second ShowLineUp while the panel is open keeps the existing subscription, so one change is
  // not handled twice.
  if (!subscribedToLineUps_) {
    subscribedToLineUps_ = true;
    lineUpHandler_ =
        UC_LineUpSubscription::Handler::Bind(this, &LeagueLineUpPanelPresenter::OnLineUpUpdated);
    ObjectPool::Get<UC_LineUpSubscription>()->Subscribe(lineUpHandler_);
  }
}

void LeagueLineUpPanelPresenter::OnLineUpUpdated(int, const std::shared_ptr<LineUp>& lineUp) {
  // Updates can arrive for other line-ups or when nothing is open. The check below uses the
  // line-up delivered with the update, since data_ keeps the one given at opening.
  if (!model_->IsOpen || !lineUp || !data_.LeagueEntity || !data_.LineUp) return;
  // Only the league's own line-up counts.
  if (lineUp->id() != data_.LineUp->id()) return;
  model_->SetEnrollButtonEnabled(LineUpFits(*data_.LeagueEntity, *lineUp));
}

void LeagueLineUpPanelPresenter::OnUserHasEnrolledInLeague(const Server::LeagueState& state) {
  LoggerUtil::Log(LoggerTags::Default, "Enrolled in league {0}", state.id);
  ClosePanel();
}

void LeagueLineUpPanelPresenter::OnBack() {
  if (!model_->IsOpen) return;
  // A joined league has nothing to lose, so back returns straight to the leagues panel. Otherwise
  // the popup decides: its first button leaves, while the second button and closing it keep the
  // panel open.
  if (data_.IsUserEnrolled) {
    ClosePanel();
    ShowLeaguesPanel();
    return;
  }
  competition::Play(Sound::CancelExit);
  auto popup = ObjectPool::Get<Generic2ButtonsPopupParams>();
  popup->Title = competition::Text("league_popup_lineup_warning_title");
  popup->Message = competition::Text("league_popup_lineup_warning_description");
  popup->Button1Text = competition::Text("league_popup_lineup_warning_button_continue");
  popup->Button2Text = competition::Text("league_popup_lineup_warning_button_back");
  std::weak_ptr<LeagueLineUpPanelPresenter> weak = weak_from_this();
  popup->Button1Callback = [weak] {
    if (auto self = weak.lock()) self->LeaveWithoutEnrolling();
  };
  popup->Button2Callback = [] {};
  popup->ButtonCloseCallback = [] { competition::Play(Sound::Button); };
  competition::ShowWindow(popup);
}

void LeagueLineUpPanelPresenter::LeaveWithoutEnrolling() {
  // The answer comes some time after the question, and the panel may have closed meanwhile.
  // Without this test, a late answer could remove the line-up of a league already left or joined.
  if (!model_->IsOpen) return;
  if (auto remove = Containers::TryResolve<IRemoveLineUpForLeague>()) {
    remove->RemoveLeagueLineUp(data_.LeagueId);
  }
  ClosePanel();
  ShowLeaguesPanel();
}

void LeagueLineUpPanelPresenter::OnEnroll() {
  // The conditions are tested again here because the click passes through the model, independent
  // of how the button looks. A line-up that does not fit the league stops at EnrollButtonEnabled.
  if (!model_->IsOpen || data_.IsUserEnrolled || !model_->EnrollButtonEnabled) return;
  competition::Play(Sound::PayGems);
  // The line-up is fetched anew so that changes made in the editor are included. A missing line-up
  // or formation goes to the fatal error handler and nothing is sent.
  std::shared_ptr<LineUp> lineUp = ObjectPool::Get<UC_GetLineUp>()->GetLeagueLineUp(data_.LeagueId);
  if (!lineUp || !lineUp->formation()) {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::GetLineUpFailed, "No line-up of league " + data_.LeagueId));
    return;
  }
  // The server record carries instance ids, of the formation and of the units, not the objects
  // themselves.
  Server::LineUp record;
  record.Formation = lineUp->formation()->instanceId;
  record.Units = lineUp->GetUnitInstanceIds();
  auto enroll = Containers::TryResolve<IUC_EnrollLeague>();
  if (!enroll) {
    LoggerUtil::LogWarning(LoggerTags::Default, "No league enrolment is bound in this scene");
    return;
  }
  LoggerUtil::Log(LoggerTags::Default, "Enrolling in league {0}", data_.LeagueId);
  enroll->Enroll(data_.LeagueId, record);
}

void LeagueLineUpPanelPresenter::OnContinue() {
  if (!model_->IsOpen || !data_.IsUserEnrolled) return;
  competition::Play(Sound::Button);
  if (auto selection = Containers::TryResolve<IShowLeagueOpponentSelectionPanel>()) {
    selection->Show(data_.LeagueId);
  }
  ClosePanel();
}

void LeagueLineUpPanelPresenter::ClosePanel() {
  TopCurrenciesPanelHelper().EnableTopCurrenciesBarBuyButtons();
  // Setting the model closed raises Closed, which makes the open view close itself. Line-up
  // updates are then unsubscribed until the next ShowLineUp.
  model_->SetIsOpen(false);
  if (subscribedToLineUps_) {
    subscribedToLineUps_ = false;
    ObjectPool::Get<UC_LineUpSubscription>()->Unsubscribe(lineUpHandler_);
  }
}

// --- P_LeagueLineUpPanel

void P_LeagueLineUpPanel::Awake() {
  AUiPresenter::Awake();
  // Listeners are added in Awake and not in Show, so showing a pooled panel again does not add
  // them twice. Each button may be absent from the template.
  if (backButton) {
    backButton->AddListener(ButtonListener::Bind(this, &P_LeagueLineUpPanel::OnBackClicked));
  }
  if (continueButton) {
    continueButton->AddListener(
        ButtonListener::Bind(this, &P_LeagueLineUpPanel::OnContinueClicked));
  }
  if (enrollButton) {
    enrollButton->AddListener(ButtonListener::Bind(this, &P_LeagueLineUpPanel::OnEnrollClicked));
  }
}

void P_LeagueLineUpPanel::Show(std::shared_ptr<LeagueLineUpPanelViewParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  // Each showing gets its own number, and recycling raises it too. The first showing captures 1,
  // recycling makes it 2 and the next showing 3, so a callback still carrying 1 no longer matches.
  ++showing_;
  model_ = Containers::TryResolve<LeagueLineUpPanelModel>();
  if (!model_) {
    LoggerUtil::LogError(LoggerTags::Default, "The league line-up has no model in this scene");
    Close();
    return;
  }
  engine::Ref<P_LeagueLineUpPanel> self(this);
  const uint64_t showing = showing_;
  // The model outlives the view, so these functions check that the panel still exists and is in
  // the same showing before touching it.
  model_->Closed = [self, showing] {
    if (self && self->IsShown() && self->showing_ == showing) self->Close();
  };
  model_->EnrollButtonEnabledChanged = [self, showing](bool enabled) {
    if (self && self->showing_ == showing && self->enrollButton) {
      self->enrollButton->SetIsInteractable(enabled);
    }
  };
  competition::SetText(enrollText, model_->EnrollText);
  if (model_->LeagueEntity) {
    competition::SetText(titleText,
                         competition::Text(model_->LeagueEntity->LeagueUiConfiguration().nameKey));
  }
  if (continueButton) continueButton->GetGameObject().SetActive(model_->ContinueButtonVisible);
  if (enrollButton) {
    enrollButton->GetGameObject().SetActive(model_->EnrollButtonVisible);
    enrollButton->SetIsInteractable(model_->EnrollButtonEnabled);
  }
  ShowEditor();
  AnimateOnDataLoaded();
}

void P_LeagueLineUpPanel::ShowEditor() {
  engine::Ref<P_LeagueLineUpPanel> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_LineUpPrefabInstantiator>(competition::kLeaguesBundle, kEditor,
                                              LoadingAssetType::Synchronous)
      .OnSuccess([self, showing](const std::shared_ptr<P_LineUpPrefabInstantiator>& prefab) {
        // The load answers through a callback, which must not touch a panel that was recycled or
        // shown again since the request.
        if (!self || self->showing_ != showing || !self->model_ || !prefab) return;
        // An editor still held from before is set up again; a new one is taken from the pool only
        // when there is none. The panel itself serves as parent if the template has no container.
        P_LineUpPrefabInstantiator* editor = self->Editor();
        if (editor == nullptr) {
          engine::GameObject* parent = self->prefabInstantiatorContainer
                                           ? self->prefabInstantiatorContainer.Get()
                                           : &self->GetGameObject();
          editor = ObjectPool::Get<P_LineUpPrefabInstantiator>(*prefab, parent, false);
          if (editor == nullptr) return;
          self->editor_ = editor;
          // The generation is stored with the reference, so that Editor can later tell this use of
          // the pooled object from another.
          self->editorGeneration_ = editor->PoolGeneration();
        }
        editor->Setup([] {}, PowerNumbersConfig(true, true, true, true),
                      self->model_->BlockSubstitutions, self->model_->LeagueEntity);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

P_LineUpPrefabInstantiator* P_LeagueLineUpPanel::Editor() const {
  // The cast relies on ShowEditor being the one place that assigns editor_. A pooled editor can
  // still exist while serving someone else; the generation check then yields null instead of
  // another owner's editor.
  auto* editor = static_cast<P_LineUpPrefabInstantiator*>(editor_.Get());
  return editor && editor->IsServing(editorGeneration_) ? editor : nullptr;
}

void P_LeagueLineUpPanel::OnBackClicked() {
  if (IsShown() && model_ && model_->BackPressed) model_->BackPressed();
}

void P_LeagueLineUpPanel::OnContinueClicked() {
  if (IsShown() && model_ && model_->ContinuePressed) model_->ContinuePressed();
}

void P_LeagueLineUpPanel::OnEnrollClicked() {
  if (IsShown() && model_ && model_->EnrollPressed) model_->EnrollPressed();
}

void P_LeagueLineUpPanel::Close() {
  // The editor is looked up before the base Close, so the lookup does not depend on what closing
  // does to pooled objects.
  P_LineUpPrefabInstantiator* editor = Editor();
  AUiPresenter::Close();
  if (editor) editor->OnClose();
}

void P_LeagueLineUpPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  // Raising the number here makes pending loads and model callbacks of the finished showing fall
  // through, even before the panel is shown again.
  ++showing_;
  if (model_) {
    model_->Closed = nullptr;
    model_->EnrollButtonEnabledChanged = nullptr;
  }
  model_.reset();
}

}  // namespace zq
