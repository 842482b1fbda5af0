/*
 * Implements the steps of a tutorial chapter. An Execute either finishes within the call or leaves
 * a callback pending on a dialog event, a bus signal, a tagged button or the environment, and that
 * callback leads on to OnModuleCompletedHandler. Signal waits share WaitFor, which filters signals
 * and hands over to OnAccepted; button waits share Listen. Completing and cancelling both run the
 * virtual Unsubscribe, so it has to tolerate a second call and a wait that never began. Where the
 * environment answers later, a run number or flag rejects a stale answer.
 */
#include "tutorial/tutorial_module_kinds.h"

#include "economy/gacha/boxed_gacha_signals.h"
#include "economy/lineup/line_up_updated_signal.h"
#include "economy/match/match_ended_signal.h"
#include "match/scene/match_signals.h"
#include "match/scene/p_match_rewards_panel.h"
#include "screens/home/home_signals.h"

namespace zq {

// ---- talk

void TutorialTextModule::Execute(ITutorialDialog& tutorialDialog) {
  dialog_ = &tutorialDialog;
  _currentTextIndex = 0;
  // Added before the empty check; on that path OnModuleCompletedHandler removes it again through
  // Unsubscribe.
  listener_ = tutorialDialog.OnTextEnded.Add([this] { OnTextEnded(); });
  if (_localizationText.empty()) {
    Environment().LogError("Tutorial: the text module " + Id() + " has no text");
    OnModuleCompletedHandler();
    return;
  }
  ShowCurrentText();
}

// Needs _currentTextIndex below the number of texts; both callers check that first.
void TutorialTextModule::ShowCurrentText() {
  const LocalizationText& entry = _localizationText[_currentTextIndex];
  const std::string text =
      Environment().Localize(entry.LocalizationTextKey(), entry.GetLocalizationParameter());
  dialog_->ShowText(text, _textPosition);
}

void TutorialTextModule::OnTextEnded() {
  // With two texts, the first end moves the index from 0 to 1 and shows the second; the next makes
  // it 2 and completes.
  ++_currentTextIndex;
  if (_currentTextIndex < _localizationText.size()) {
    ShowCurrentText();
    return;
  }
  OnModuleCompletedHandler();
}

void TutorialTextModule::Unsubscribe() {
  if (dialog_ != nullptr && listener_) dialog_->OnTextEnded.Remove(listener_);
  listener_ = {};
  dialog_ = nullptr;
}

void TutorialSetNameModule::Execute(ITutorialDialog& tutorialDialog) {
  tutorialDialog.Hide();
  // Set before registering, so a callback that ran during the call would already pass the check.
  watching_ = true;
  Environment().WatchNextDisplayNameUpdate([this] {
    if (!watching_) return;
    OnModuleCompletedHandler();
  });
}

void TutorialSetNameModule::Unsubscribe() {
  // On completion the flag is still set here, so the watch is also cancelled after the update has
  // arrived.
  if (watching_) Environment().CancelDisplayNameWatch();
  watching_ = false;
}

// ---- act

void GoToScreen::Execute(ITutorialDialog&) {
  Environment().NavigateToScreen(_screen);
  // Completes in the same call, without waiting for the navigation to report back.
  OnModuleCompletedHandler();
}

void GoToBoxGachaModule::Execute(ITutorialDialog&) {
  Environment().ResumeBoxedGacha();
  OnModuleCompletedHandler();
}

void ResumeMatchPlaysModule::Execute(ITutorialDialog& tutorialDialog) {
  tutorialDialog.Hide();
  // The scene bus can be null, so it is tested before the signal; either failure is logged and the
  // chapter moves on.
  if (auto bus = Environment().SceneBus(); bus && bus->IsDeclared<ResumeMatchSignal>()) {
    bus->Fire(ResumeMatchSignal{});
  } else {
    Environment().LogError("Tutorial: " + Id() + " found no match to resume");
  }
  OnModuleCompletedHandler();
}

void StartMatchModule::Execute(ITutorialDialog& tutorialDialog) {
  dialog_ = &tutorialDialog;
  // The hide listener and the match callback both belong to this number; Unsubscribe raises it and
  // so invalidates both.
  const uint64_t run = ++run_;
  listener_ = tutorialDialog.OnTextHided.Add([this, run] {
    if (run == run_) OnTextHided();
  });
  // A dialog already hidden reports no hide: the match starts at once then.
  if (!dialog_->IsVisible()) {
    OnTextHided();
    return;
  }
  tutorialDialog.Hide();
}

void StartMatchModule::OnTextHided() {
  // Removing the listener first keeps a later hide from starting a second match.
  if (dialog_ != nullptr && listener_) dialog_->OnTextHided.Remove(listener_);
  listener_ = {};
  Start();
}

void StartMatchModule::Start() {
  // Still the number Execute set, because only Unsubscribe changes it in between. After a cancel
  // the match's answer no longer matches and is ignored.
  const uint64_t run = run_;
  Environment().StartTutorialMatch([this, run] {
    if (run == run_) OnModuleCompletedHandler();
  });
}

void StartMatchModule::Unsubscribe() {
  ++run_;
  if (dialog_ != nullptr && listener_) dialog_->OnTextHided.Remove(listener_);
  listener_ = {};
  dialog_ = nullptr;
}

void SaveChapterCompleteModule::Execute(ITutorialDialog& tutorialDialog) {
  tutorialDialog.Hide();
  // Unsubscribe raises run_, so an answer arriving after a cancel, or a second answer after
  // completion, does nothing.
  const uint64_t run = ++run_;
  Environment().CompleteCurrentChapter(TutorialCompletionScreen::NoWaitingServerScreen,
                                       [this, run] {
                                         if (run == run_) OnModuleCompletedHandler();
                                       });
}

// ---- wait on a signal

template <class S, class Accept>
void ASignalWaitModule::WaitFor(ITutorialDialog& tutorialDialog, Bus bus, Accept accept) {
  tutorialDialog.Hide();
  bus_ = bus == Bus::Scene ? Environment().SceneBus() : Environment().ProjectBus();
  if (!bus_ || !bus_->IsDeclared<S>()) {
    Environment().LogError(std::string("Tutorial: ") + Kind() + " " + Id() +
                           " has no bus declaring its signal; it goes on");
    bus_ = nullptr;
    OnModuleCompletedHandler();
    return;
  }
  subscription_ = bus_->Subscribe<S>([this, accept](const S& signal) {
    // A rejected signal leaves the subscription in place and the wait goes on.
    if (!accept(signal)) return;
    // The call is virtual, so a derived kind undoes its own setup before OnAccepted runs.
    // Completion calls it again, which finds the fields already cleared.
    Unsubscribe();
    OnAccepted();
  });
}

void ASignalWaitModule::Unsubscribe() {
  if (bus_ && subscription_.IsValid()) bus_->TryUnsubscribe(subscription_);
  subscription_ = {};
  bus_ = nullptr;
}

void WaitToTabSelected::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<OnTabSelectedSignal>(tutorialDialog, Bus::Scene, [this](const OnTabSelectedSignal& s) {
    return s.NavBarTap == _navBarTab;
  });
}

void WaitToEndBoxGachaAnimationModule::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<BoxGachaShuffleAnimationEndedSignal>(
      tutorialDialog, Bus::Scene, [](const BoxGachaShuffleAnimationEndedSignal&) { return true; });
}

void WaitMatchPlaysModule::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<MatchPlayFinishedSignal>(tutorialDialog, Bus::Scene,
                                   [this](const MatchPlayFinishedSignal& s) {
                                     // Matched by equality: with 3 configured, play counts 2 and 4
                                     // leave the module waiting.
                                     return s.PlayCount == _numberOfPlaysToWaitFromStart;
                                   });
}

void WaitMatchPlaysModule::OnAccepted() {
  // The bus is fetched again because Unsubscribe has already cleared bus_. The pause is fired
  // before completion, so it precedes whatever OnCompleted sets off.
  if (auto bus = Environment().SceneBus(); bus && bus->IsDeclared<PauseMatchSignal>()) {
    bus->Fire(PauseMatchSignal{});
  }
  OnModuleCompletedHandler();
}

void WaitToEndHalfTimeStatsAnimation::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<HalfTimeStatsAnimationCompletedSignal>(
      tutorialDialog, Bus::Scene,
      [](const HalfTimeStatsAnimationCompletedSignal&) { return true; });
}

void WaitToEndOfMatchTimeModule::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<MatchTimeEndedSignal>(tutorialDialog, Bus::Scene,
                                [](const MatchTimeEndedSignal&) { return true; });
}

void WaitToMatchEnded::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<MatchEndedSignal>(tutorialDialog, Bus::Scene,
                            [](const MatchEndedSignal&) { return true; });
}

void WaitToCloseRewardsModule::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<MatchRewardsClosedSignal>(tutorialDialog, Bus::Project,
                                    [](const MatchRewardsClosedSignal&) { return true; });
}

void WaitToUnitPanelOpened::Execute(ITutorialDialog& tutorialDialog) {
  // Starts again at zero for a replay; a leftover count could already be past the target and never
  // equal it.
  _currentUnitsCount = 0;
  WaitFor<UnitPanelOpenedSignal>(tutorialDialog, Bus::Scene, [this](const UnitPanelOpenedSignal&) {
    // With 2 to wait for, the first signal counts 1 and is rejected, the second counts 2 and ends
    // the wait. The target must be at least 1, as the first comparison is already with 1.
    return ++_currentUnitsCount == _numberOfUnitsToWait;
  });
}

void WaitToUnitPanelClosed::Execute(ITutorialDialog& tutorialDialog) {
  // Counts per play in the same way as the opened variant, but on closing panels.
  _currentUnitsCount = 0;
  WaitFor<UnitPanelClosedSignal>(tutorialDialog, Bus::Scene, [this](const UnitPanelClosedSignal&) {
    return ++_currentUnitsCount == _numberOfUnitsToWait;
  });
}

void SwapSubstitution::Execute(ITutorialDialog& tutorialDialog) {
  WaitFor<LineUpUpdatedSignal>(tutorialDialog, Bus::Scene,
                               [](const LineUpUpdatedSignal&) { return true; });
  // Still waiting (the bus declares the signal): only the allowed slots move meanwhile.
  if (IsWaiting()) {
    Environment().AllowOnlySlotsToSwap(_allowedSlots);
    restricted_ = true;
  }
}

// By now Unsubscribe has lifted the slot restriction, so the sound and the completion come with
// all slots free to move.
void SwapSubstitution::OnAccepted() {
  Environment().PlaySound(Sound::ImproveUnit);
  OnModuleCompletedHandler();
}

void SwapSubstitution::Unsubscribe() {
  // The base has to be called explicitly, or the signal subscription would outlive the module's
  // turn.
  ASignalWaitModule::Unsubscribe();
  // The flag limits the release to a restriction this module set, and to one release per play.
  if (restricted_) Environment().AllowAllSlotsToSwap();
  restricted_ = false;
}

// ---- tagged objects

std::vector<std::shared_ptr<ITutorialTaggedObject>> ByTagModule::FindObjectsByTag() {
  return Environment().FindTaggedObjects();
}

std::shared_ptr<ITutorialTaggedObject> ByTagModule::FindObjectByTag() {
  auto all = FindObjectsByTag();
  // Takes the first object in the environment's order, or null when there is none.
  return all.empty() ? nullptr : all.front();
}

void UpdateCommonButtonInteractableState::Execute(ITutorialDialog&) {
  auto objects = FindObjectsByTag();
  // An empty result is only logged: the loop below then does nothing and the module completes.
  if (objects.empty()) {
    Environment().LogError(std::string("Tutorial: ") + Kind() + " " + Id() +
                           " found no object tagged " + TutorialButtonTag);
  }
  for (const auto& object : objects) object->SetIsInteractable(_enabled);
  OnModuleCompletedHandler();
}

void UpdateEnableStateModule::Execute(ITutorialDialog&) {
  auto objects = FindObjectsByTag();
  if (objects.empty()) {
    Environment().LogError(std::string("Tutorial: ") + Kind() + " " + Id() +
                           " found no object tagged " + TutorialButtonTag);
  }
  for (const auto& object : objects) {
    // A false result concerns this object alone; the remaining ones are still switched.
    if (!object->UpdateEnableState(_enabled)) {
      Environment().LogError("Tutorial: " + object->Name() + " has no enable-state component");
    }
  }
  OnModuleCompletedHandler();
}

void AButtonClickModule::Listen() {
  button_ = FindObjectByTag();
  // A missing object and one that refuses the listener take the same path: log, then complete.
  if (!button_ || !button_->AddClickListener([this] {
        Unsubscribe();
        OnModuleCompletedHandler();
      })) {
    Environment().LogError(std::string("Tutorial: ") + Kind() + " " + Id() +
                           " found no button tagged " + TutorialButtonTag + "; it goes on");
    // Cleared before completing, so Unsubscribe does not try to remove a listener that was not
    // added.
    button_ = nullptr;
    OnModuleCompletedHandler();
  }
}

void AButtonClickModule::Unsubscribe() {
  if (button_) button_->RemoveClickListener();
  button_ = nullptr;
}

void WaitToButtonEventModule::Execute(ITutorialDialog& tutorialDialog) {
  const uint64_t run = ++run_;
  ITutorialDialog* dialog = &tutorialDialog;
  Environment().NextFrame([this, run, dialog] {
    // Covers a cancel during the frame's wait, when there is no button yet for the base to
    // release.
    if (run != run_) return;
    dialog->Hide();
    Listen();
  });
}

void WaitToButtonEventModule::Unsubscribe() {
  // Raised first to void a pending frame callback; the base then drops a listener that is already
  // in place.
  ++run_;
  AButtonClickModule::Unsubscribe();
}

void WaitToMaskedUiInteraction::Execute(ITutorialDialog& tutorialDialog) {
  tutorialDialog.Hide();
  // Looks for the button in the same call, so it must already be present, unlike in the kind that
  // waits a frame.
  Listen();
}

}  // namespace zq
