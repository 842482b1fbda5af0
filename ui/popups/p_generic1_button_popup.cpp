/*
 * Fills the generic popups and the panel from their parameters and turns clicks into the callbacks
 * held there. Show hands the parameters to the base presenter, then lets the presence of each
 * callback decide whether its button is visible; only visible buttons get a text and a listener. A
 * click runs the button's own callback and then closes, except for the panel's right button. In
 * the popups the close callback runs inside Close, so it also follows the callback of a main
 * button.
 */
#include "ui/popups/p_generic1_button_popup.h"

namespace zq {
namespace {

void Listen(const engine::Ref<CommonButton>& button, ButtonListener listener) {
  if (button) button->AddListener(std::move(listener));
}

void Unlisten(const engine::Ref<CommonButton>& button) {
  if (button) button->RemoveListeners();
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The flag is stored even when the template has no canvas group, so ButtonShown and the similar
// getters still answer from the parameters.
void SetGroup(ButtonGroupState& state, const engine::Ref<engine::CanvasGroup>& group, bool shown) {
  state.shown = shown;
  SetCanvasGroupActive(group.Get(), shown);
}

}  // namespace

void SetCanvasGroupActive(engine::CanvasGroup* canvasGroup, bool active) {
  if (!canvasGroup) return;
  // Alpha alone would leave an invisible group catching clicks, so input is switched along with
  // it.
  canvasGroup->SetAlpha(active ? 1.f : 0.f);
  canvasGroup->SetInteractable(active);
  canvasGroup->SetBlocksRaycasts(active);
}

// One-button popup.

void P_Generic1ButtonPopup::Show(std::shared_ptr<Generic1ButtonPopupParams> parameters) {
  // The base call comes first because Params() is read from here on.
  AUiPresenter::Show(std::move(parameters));
  RemoveAllListeners();  // a showing never fires the callbacks of an earlier one
  title_ = Params()->Title;
  message_ = Params()->Message;
  SetText(title, title_);
  SetText(message, message_);
  SetGroup(buttonGroup_, buttonCanvasGroup, static_cast<bool>(Params()->ButtonCallback));
  if (buttonGroup_.shown) {
    Listen(button, ButtonListener::Bind(this, &P_Generic1ButtonPopup::OnButton1Clicked));
    buttonText_ = Params()->ButtonText;
    SetText(buttonText, buttonText_);
  }
  SetGroup(closeGroup_, buttonCloseCanvasGroup, static_cast<bool>(Params()->ButtonCloseCallback));
  // The close button and the background depend on the same callback: without it neither gets a
  // listener.
  if (closeGroup_.shown) {
    Listen(buttonClose, ButtonListener::Bind(this, &P_Generic1ButtonPopup::Close));
    Listen(backgroundButtonClose, ButtonListener::Bind(this, &P_Generic1ButtonPopup::Close));
  }
  AnimateOnDataLoaded();
}

void P_Generic1ButtonPopup::OnButton1Clicked() {
  if (!IsShown()) return;
  // Works on a copy, so the callable stays alive whatever the callback does to the parameters.
  // Close then checks IsShown again, as the callback may have closed the popup itself.
  if (auto callback = Params()->ButtonCallback) callback();
  Close();
}

void P_Generic1ButtonPopup::RemoveAllListeners() {
  Unlisten(button);
  Unlisten(buttonClose);
  Unlisten(backgroundButtonClose);
}

void P_Generic1ButtonPopup::Close() {
  if (!IsShown()) return;
  // Listeners go before the callback runs, so no further click on these buttons reaches the popup
  // while it closes.
  RemoveAllListeners();
  if (auto callback = Params()->ButtonCloseCallback) callback();
  AUiPresenter::Close();
}

// Two-button popup.

void P_Generic2ButtonsPopup::Show(std::shared_ptr<Generic2ButtonsPopupParams> parameters) {
  // Unlike the one-button popup, this one removes no listeners at the start of a showing; that is
  // left to OnRecycled.
  AUiPresenter::Show(std::move(parameters));
  SetText(title, Params()->Title);
  SetText(message, Params()->Message);
  SetGroup(button1Group_, button1CanvasGroup, static_cast<bool>(Params()->Button1Callback));
  if (button1Group_.shown) {
    Listen(button1, ButtonListener::Bind(this, &P_Generic2ButtonsPopup::OnButton1Clicked));
    SetText(button1Text, Params()->Button1Text);
  }
  // An empty action still counts as a callback: with GeneralUtils::EmptyMethod the button is
  // shown, does nothing of its own and then closes the popup.
  SetGroup(button2Group_, button2CanvasGroup, static_cast<bool>(Params()->Button2Callback));
  if (button2Group_.shown) {
    Listen(button2, ButtonListener::Bind(this, &P_Generic2ButtonsPopup::OnButton2Clicked));
    SetText(button2Text, Params()->Button2Text);
  }
  SetGroup(closeGroup_, buttonCloseCanvasGroup, static_cast<bool>(Params()->ButtonCloseCallback));
  if (closeGroup_.shown) {
    Listen(buttonClose, ButtonListener::Bind(this, &P_Generic2ButtonsPopup::Close));
    Listen(backgroundButtonClose, ButtonListener::Bind(this, &P_Generic2ButtonsPopup::Close));
  }
  AnimateOnDataLoaded();
}

void P_Generic2ButtonsPopup::OnButton1Clicked() {
  if (!IsShown()) return;
  if (auto callback = Params()->Button1Callback) callback();
  Close();
}

void P_Generic2ButtonsPopup::OnButton2Clicked() {
  if (!IsShown()) return;
  if (auto callback = Params()->Button2Callback) callback();
  Close();
}

void P_Generic2ButtonsPopup::Close() {
  if (!IsShown()) return;
  // Runs before the base class closes the popup, whichever button led here.
  if (auto callback = Params()->ButtonCloseCallback) callback();
  AUiPresenter::Close();
}

// Close leaves the listeners attached; until they are removed here, the IsShown checks drop late
// clicks.
void P_Generic2ButtonsPopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  Unlisten(button2);
  Unlisten(button1);
  Unlisten(buttonClose);
  Unlisten(backgroundButtonClose);
}

// Two-button panel.

void P_Generic2ButtonsPanel::Show(std::shared_ptr<Generic2ButtonsPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  SetGroup(leftGroup_, _leftButtonCanvasGroup, static_cast<bool>(Params()->LeftButtonCallback));
  if (leftGroup_.shown) {
    // The click handler reads this member, not the parameters. It is written only when the left
    // side is shown.
    _leftButtonCallback = Params()->LeftButtonCallback;
    Listen(_leftButton, ButtonListener::Bind(this, &P_Generic2ButtonsPanel::OnLeftButtonCallback));
    SetText(_leftButtonText, Params()->LeftButtonText);
  }
  SetGroup(rightGroup_, _rightButtonCanvasGroup, static_cast<bool>(Params()->RightButtonCallback));
  if (rightGroup_.shown) {
    _rightButtonCallback = Params()->RightButtonCallback;
    Listen(_rightButton,
           ButtonListener::Bind(this, &P_Generic2ButtonsPanel::OnRightButtonCallback));
    SetText(_rightButtonText, Params()->RightButtonText);
    // The effect starts only together with a visible right button.
    if (_rightButtonParticlesFx) _rightButtonParticlesFx->Play();
  }
}

void P_Generic2ButtonsPanel::OnLeftButtonCallback() {
  if (!IsShown()) return;
  if (auto callback = _leftButtonCallback) callback();
  // The panel does not override Close, so this goes to the base class and no separate close
  // callback runs here.
  Close();
}

void P_Generic2ButtonsPanel::OnRightButtonCallback() {
  if (!IsShown()) return;
  if (auto callback = _rightButtonCallback) callback(this);
}

void P_Generic2ButtonsPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  Unlisten(_leftButton);
  Unlisten(_rightButton);
}

}  // namespace zq
