/*
 * Runs the box on two flags: _isVisible says whether it is shown, hiding_ whether an exit still
 * has to be reported. ShowText stamps the time, Update and the continue tap both measure against
 * that stamp, and Hide ends in OnTextHided, at once or when the exit timeline stops. The
 * serialized parts are tested before use, so a panel with some of them unset still works through
 * its states.
 */
#include "tutorial/tutorial_dialog_panel.h"

#include "frame/locator/containers.h"
#include "platform/engine/sibling_order.h"
#include "platform/engine/time.h"
#include "ui/manager/ui_manager.h"

namespace zq {

void TutorialDialogPanel::Awake() {
  Wire();
}

void TutorialDialogPanel::Wire() {
  if (_continueButton) {
    // Removed before it is added, because Wire can run again after Awake and a second listener
    // would raise OnTextEnded twice for one tap.
    _continueButton->RemoveListener(
        base::Callback<void()>::Bind(this, &TutorialDialogPanel::OnContinueButtonClicked));
    _continueButton->AddListener(
        base::Callback<void()>::Bind(this, &TutorialDialogPanel::OnContinueButtonClicked));
  }
  BlockUserInput(false);
  EnableArrow(false);
  SetCanvasInteractable(false);
}

void TutorialDialogPanel::OnDestroy() {
  if (_continueButton) _continueButton->RemoveListeners();
  if (_timeline && stoppedListener_) _timeline->Stopped().Remove(stoppedListener_);
}

void TutorialDialogPanel::ShowText(const std::string& textToShow, TutorialVector3 textPosition) {
  _setTextTime = engine::Time::ElapsedAsDouble();
  if (!_isVisible) {
    // A text shown during the exit cancels its report: OnAnimationHideCompleted finds hiding_
    // false and stays silent.
    hiding_ = false;
    if (_timeline && !_enterDialogPlayableAsset.name.empty()) {
      _timeline->Play(_enterDialogPlayableAsset);
    }
    _isVisible = true;
    SetCanvasInteractable(true);
    PlaySound(Sound::TutorialBoxCreation);
  }
  // The arrow shows once this text has been up long enough (Update); a later text starts over.
  EnableArrow(false);
  if (_messageContainer) {
    _messageContainer->SetLocalPosition({textPosition.x, textPosition.y, textPosition.z});
  }
  if (_dialogText) {
    _dialogText->SetText(textToShow);
    _dialogText->SetEnabled(true);
  }
  // Above the module's overlays on the tutorial layer.
  engine::SetAsLastSibling(GetGameObject());
}

bool TutorialDialogPanel::SkipAllowed() const {
  // With a waiting time of 1.0, a text set at 10.0 can be skipped from 11.0 on.
  return engine::Time::ElapsedAsDouble() >=
         _setTextTime + _tutorialLibrary.WaitingTimeAfterAllowSkipTime();
}

void TutorialDialogPanel::Update() {
  if (_isVisible && !ArrowShown() && SkipAllowed()) {
    EnableArrow(true);
    // The text has settled: what the player sees changed (pictures of it).
    UIManager::OnScreenChanged.Raise(kScreenName, true);
  }
}

void TutorialDialogPanel::OnContinueButtonClicked() {
  if (!_isVisible || !SkipAllowed()) return;
  // Disabled before the event, since a listener may call ShowText at once; the other order would
  // switch off the new text.
  if (_dialogText) _dialogText->SetEnabled(false);
  OnTextEnded.Raise();
  PlaySound(Sound::Button);
}

void TutorialDialogPanel::Hide() {
  if (!_isVisible) return;
  _isVisible = false;
  SetCanvasInteractable(false);
  EnableArrow(false);
  PlaySound(Sound::TutorialBoxClosure);
  hiding_ = true;
  // Here OnTextHided is raised before Hide returns, so a caller must be listening before it calls.
  if (!_timeline || _exitDialogPlayableAsset.name.empty()) {
    // Nothing to play: the box is out at once.
    hiding_ = false;
    UIManager::OnScreenChanged.Raise(kScreenName, false);
    OnTextHided.Raise();
    return;
  }
  // Drops the listener left by an exit that was interrupted, and adds the new one only after Play,
  // so a stop raised while the timelines change over is not taken for the end of this exit.
  if (stoppedListener_) _timeline->Stopped().Remove(stoppedListener_);
  _timeline->Play(_exitDialogPlayableAsset);
  stoppedListener_ = _timeline->Stopped().Add(this, &TutorialDialogPanel::OnAnimationHideCompleted);
}

void TutorialDialogPanel::OnAnimationHideCompleted(engine::Timeline&) {
  if (_timeline && stoppedListener_) _timeline->Stopped().Remove(stoppedListener_);
  stoppedListener_ = {};
  if (!hiding_) return;
  hiding_ = false;
  UIManager::OnScreenChanged.Raise(kScreenName, false);
  OnTextHided.Raise();
}

void TutorialDialogPanel::BlockUserInput(bool enable) {
  if (_canvasBlocker) _canvasBlocker->SetActive(enable);
}

void TutorialDialogPanel::SetCanvasInteractable(bool isInteractable) {
  if (!_dialogGroup) return;
  _dialogGroup->SetInteractable(isInteractable);
  _dialogGroup->SetBlocksRaycasts(isInteractable);
  _dialogGroup->SetAlpha(isInteractable ? 1.0f : 0.0f);
}

void TutorialDialogPanel::EnableArrow(bool enable) {
  if (_arrow) _arrow->SetActive(enable);
}

void TutorialDialogPanel::PlaySound(Sound sound) {
  std::shared_ptr<IAudio> audio = audio_ ? audio_ : Containers::TryResolve<IAudio>();
  if (audio) audio->PlaySound(sound);
}

}  // namespace zq
