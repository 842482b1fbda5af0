/*
 * Fills the labels from a parameters object and keeps that object for as long as the popup is
 * open, so _params also serves as the open flag. A button click runs its callback and then goes
 * through Close, which empties _params, runs the close callback and hides the object.
 */
#include "ui/connection/p_connection_issue_popup.h"

#include "platform/engine/game_object.h"
#include "ui/popups/p_generic1_button_popup.h"

namespace zq {
namespace {

void SetPopupText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void P_ConnectionIssuePopup::Awake() {
  if (_button)
    _button->AddListener(ButtonListener::Bind(this, &P_ConnectionIssuePopup::OnButtonClicked));
  if (_buttonClose)
    _buttonClose->AddListener(ButtonListener::Bind(this, &P_ConnectionIssuePopup::Close));
}

// The listeners are bound to this object, so they are removed before it goes away.
void P_ConnectionIssuePopup::OnDestroy() {
  if (_button) _button->RemoveListeners();
  if (_buttonClose) _buttonClose->RemoveListeners();
}

void P_ConnectionIssuePopup::Show(std::shared_ptr<Generic1ButtonPopupParams> params) {
  if (!params) return;
  GetGameObject().SetActive(true);
  _params = std::move(params);
  SetPopupText(_title, _params->Title);
  SetPopupText(_message, _params->Message);
  SetPopupText(_buttonText, _params->ButtonText);
  // A button whose callback is empty gets its canvas group switched off.
  SetCanvasGroupActive(_buttonCanvasGroup.Get(), static_cast<bool>(_params->ButtonCallback));
  SetCanvasGroupActive(_buttonCloseCanvasGroup.Get(),
                       static_cast<bool>(_params->ButtonCloseCallback));
}

void P_ConnectionIssuePopup::OnButtonClicked() {
  if (!_params) return;
  // A copy: the callback may restart, which tears the popup down.
  if (auto callback = _params->ButtonCallback) callback();
  // Does nothing if the callback has already closed the popup, since _params is then empty.
  Close();
}

void P_ConnectionIssuePopup::Close() {
  if (!_params) return;
  // Taken out before the callback runs, so a nested Close returns at once and the close callback
  // cannot run twice; the local keeps the parameters alive meanwhile.
  auto params = std::move(_params);
  _params.reset();
  if (auto callback = params->ButtonCloseCallback) callback();
  GetGameObject().SetActive(false);
}

}  // namespace zq
