/*
 * Works as a small state machine around Params_, which is set while a question is open and null
 * once it is closed. Show sets it and adapts the three buttons to the callbacks present; the two
 * answer buttons share RunThenClose, and the close button goes straight to OnClose. An answer
 * therefore runs its own callback first and the close callback after it.
 */
#include "startup/init/p_init2_button_pop_up.h"

#include "startup/init/init_scene_view.h"
#include "ui/manager/ui_manager.h"

namespace zq {

P_Init2ButtonPopUp* P_Init2ButtonPopUp::Create(engine::GameObject* parent) {
  engine::Image* shade =
      InitSceneView::Panel("InitPopUp2", parent, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f, 0.f, 0.6f});
  engine::GameObject* root = &shade->GetGameObject();
  root->SetActive(false);
  engine::GameObject* box =
      &InitSceneView::Panel("Box", root, {0.08f, 0.33f}, {0.92f, 0.67f}, {0.1f, 0.16f, 0.3f, 1.f})
           ->GetGameObject();
  auto* popup = root->AddComponent<P_Init2ButtonPopUp>();
  popup->title = InitSceneView::Text("Title", box, {0.05f, 0.75f}, {0.95f, 0.95f}, 56);
  popup->message = InitSceneView::Text("Message", box, {0.05f, 0.35f}, {0.95f, 0.75f}, 40);
  // Button 1 takes the right half of the row (0.53 to 0.95) and button 2 the left (0.05 to 0.47),
  // with a gap of 0.06 between them.
  popup->button1 =
      InitSceneView::Button("InitPopUp2Button1", box, {0.53f, 0.06f}, {0.95f, 0.28f}, "");
  popup->button2 =
      InitSceneView::Button("InitPopUp2Button2", box, {0.05f, 0.06f}, {0.47f, 0.28f}, "");
  popup->buttonClose =
      InitSceneView::Button("InitPopUp2Close", box, {0.86f, 0.84f}, {0.98f, 0.98f}, "X");
  // Button puts a canvas group on each button it makes; keeping them here lets Show hide a single
  // button without touching the others.
  popup->button1CanvasGroup = popup->button1->GetGameObject().GetComponent<engine::CanvasGroup>();
  popup->button2CanvasGroup = popup->button2->GetGameObject().GetComponent<engine::CanvasGroup>();
  popup->buttonCloseCanvasGroup =
      popup->buttonClose->GetGameObject().GetComponent<engine::CanvasGroup>();
  popup->button1Text = InitSceneView::ButtonLabel(popup->button1.Get());
  popup->button2Text = InitSceneView::ButtonLabel(popup->button2.Get());
  // Must come after the buttons are assigned, since Awake does nothing while button1 is null.
  popup->Awake();
  return popup;
}

void P_Init2ButtonPopUp::Awake() {
  // One listener on button1 means all were added, so waking again adds no duplicates.
  if (!button1 || button1->ListenerCount() > 0) return;
  button1->AddListener(base::Callback<void()>::Bind(this, &P_Init2ButtonPopUp::OnButton1));
  if (button2)
    button2->AddListener(base::Callback<void()>::Bind(this, &P_Init2ButtonPopUp::OnButton2));
  if (buttonClose) {
    buttonClose->AddListener(base::Callback<void()>::Bind(this, &P_Init2ButtonPopUp::OnClose));
  }
}

// Drops every listener on the buttons, as those added in Awake point to this object.
void P_Init2ButtonPopUp::OnDestroy() {
  if (button1) button1->RemoveListeners();
  if (button2) button2->RemoveListeners();
  if (buttonClose) buttonClose->RemoveListeners();
}

void P_Init2ButtonPopUp::Show(std::shared_ptr<Generic2ButtonsPopupParams> params) {
  if (!params) return;
  GetGameObject().SetActive(true);
  // A question still open is dropped here with none of its callbacks run.
  Params_ = std::move(params);
  if (title) title->SetText(Params_->Title);
  if (message) message->SetText(Params_->Message);
  // A button without a callback keeps its old text, which is not seen because its group is hidden
  // below.
  if (button1Text && Params_->Button1Callback) button1Text->SetText(Params_->Button1Text);
  if (button2Text && Params_->Button2Callback) button2Text->SetText(Params_->Button2Text);
  InitSceneView::SetGroupVisible(button1CanvasGroup.Get(), Params_->Button1Callback != nullptr);
  InitSceneView::SetGroupVisible(button2CanvasGroup.Get(), Params_->Button2Callback != nullptr);
  InitSceneView::SetGroupVisible(buttonCloseCanvasGroup.Get(),
                                 Params_->ButtonCloseCallback != nullptr);
  UIManager::OnScreenChanged("InitPopUp2", true);
}

// Takes a pointer to the callback's member, so one body serves both buttons and looks the callback
// up in the parameters open at the time of the press.
void P_Init2ButtonPopUp::RunThenClose(std::function<void()> Generic2ButtonsPopupParams::*callback) {
  // The callback may show this popup again: it runs on the parameters it was shown with.
  std::shared_ptr<Generic2ButtonsPopupParams> shown = Params_;
  if (!shown) return;
  // Runs a copy of the function, which stays alive even if the callback changes the parameters'
  // own member. An empty one is skipped, and the popup still closes.
  if (std::function<void()> run = (*shown).*callback) run();
  // If the callback showed other parameters, the popup now belongs to them and stays open; if it
  // closed the popup, nothing is left to do.
  if (Params_ == shown) OnClose();
}

void P_Init2ButtonPopUp::OnButton1() {
  RunThenClose(&Generic2ButtonsPopupParams::Button1Callback);
}

void P_Init2ButtonPopUp::OnButton2() {
  RunThenClose(&Generic2ButtonsPopupParams::Button2Callback);
}

void P_Init2ButtonPopUp::OnClose() {
  std::shared_ptr<Generic2ButtonsPopupParams> shown = Params_;
  if (!shown) return;
  // Cleared before the close callback runs: a repeated close then returns early, and a Show made
  // from the callback is not undone afterwards.
  Params_.reset();
  GetGameObject().SetActive(false);
  UIManager::OnScreenChanged("InitPopUp2", false);
  if (shown->ButtonCloseCallback) shown->ButtonCloseCallback();
}

}  // namespace zq
