/*
 * Builds a hidden popup in code and drives it through one shared pointer: _params is set while a
 * request is open and null otherwise. Show fills the widgets from it, and both buttons end in
 * OnClose, which clears it before reporting. The handlers compare or test that pointer to tell
 * whether the request they began with is still the open one.
 */
#include "startup/init/p_init1_button_pop_up.h"

#include "startup/init/init_scene_view.h"
#include "ui/manager/ui_manager.h"

namespace zq {

P_Init1ButtonPopUp* P_Init1ButtonPopUp::Create(engine::GameObject* parent) {
  engine::Image* shade =
      InitSceneView::Panel("InitPopUp1", parent, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f, 0.f, 0.6f});
  engine::GameObject* root = &shade->GetGameObject();
  // Made inactive before the component is added, so the popup stays out of sight until Show
  // activates it.
  root->SetActive(false);
  engine::GameObject* box =
      &InitSceneView::Panel("Box", root, {0.08f, 0.35f}, {0.92f, 0.65f}, {0.1f, 0.16f, 0.3f, 1.f})
           ->GetGameObject();
  auto* popup = root->AddComponent<P_Init1ButtonPopUp>();
  popup->_title = InitSceneView::Text("Title", box, {0.05f, 0.75f}, {0.95f, 0.95f}, 56);
  popup->_message = InitSceneView::Text("Message", box, {0.05f, 0.35f}, {0.95f, 0.75f}, 40);
  popup->_button =
      InitSceneView::Button("InitPopUp1Button", box, {0.25f, 0.06f}, {0.75f, 0.28f}, "");
  popup->_buttonCanvasGroup = popup->_button->GetGameObject().GetComponent<engine::CanvasGroup>();
  popup->_buttonText = InitSceneView::ButtonLabel(popup->_button.Get());
  popup->_buttonClose =
      InitSceneView::Button("InitPopUp1Close", box, {0.86f, 0.84f}, {0.98f, 0.98f}, "X");
  popup->_buttonCloseCanvasGroup =
      popup->_buttonClose->GetGameObject().GetComponent<engine::CanvasGroup>();
  // Called by hand because the listeners can only be added once the buttons above exist.
  popup->Awake();
  return popup;
}

void P_Init1ButtonPopUp::Awake() {
  // Create wires the buttons after making them; a popup from elsewhere wakes with them set.
  if (!_button || _button->ListenerCount() > 0) return;
  _button->AddListener(base::Callback<void()>::Bind(this, &P_Init1ButtonPopUp::OnButton));
  if (_buttonClose) {
    _buttonClose->AddListener(base::Callback<void()>::Bind(this, &P_Init1ButtonPopUp::OnClose));
  }
}

// The listeners are bound to this object, so they must go before it does.
void P_Init1ButtonPopUp::OnDestroy() {
  if (_button) _button->RemoveListeners();
  if (_buttonClose) _buttonClose->RemoveListeners();
}

void P_Init1ButtonPopUp::Show(std::shared_ptr<Generic1ButtonPopupParams> params) {
  if (!params) return;
  GetGameObject().SetActive(true);
  // Replaces a request still open without running its close callback.
  _params = std::move(params);
  if (_title) _title->SetText(_params->Title);
  if (_message) _message->SetText(_params->Message);
  if (_buttonText) _buttonText->SetText(_params->ButtonText);
  InitSceneView::SetGroupVisible(_buttonCanvasGroup.Get(), _params->ButtonCallback != nullptr);
  InitSceneView::SetGroupVisible(_buttonCloseCanvasGroup.Get(),
                                 _params->ButtonCloseCallback != nullptr);
  UIManager::OnScreenChanged("InitPopUp1", true);
}

void P_Init1ButtonPopUp::OnButton() {
  // The callbacks may show this popup again: they run on a copy of the parameters shown.
  std::shared_ptr<Generic1ButtonPopupParams> shown = _params;
  // Nothing is open, for instance after a close, so a late press does nothing.
  if (!shown) return;
  if (shown->ButtonCallback) shown->ButtonCallback();
  // Differs when the callback showed a new request or already closed this one; closing then would
  // dismiss the new popup or be pointless.
  if (_params == shown) OnClose();
}

// The state is cleared and the popup hidden before the callback runs, so the callback may call
// Show again and the new request stays visible. A second close finds _params null and returns.
void P_Init1ButtonPopUp::OnClose() {
  std::shared_ptr<Generic1ButtonPopupParams> shown = _params;
  if (!shown) return;
  _params.reset();
  GetGameObject().SetActive(false);
  UIManager::OnScreenChanged("InitPopUp1", false);
  if (shown->ButtonCloseCallback) shown->ButtonCloseCallback();
}

}  // namespace zq
