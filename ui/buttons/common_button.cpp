/*
 * Joins the engine's pointer events to a ButtonEffects object that is created on first need.
 * Listeners live in OnButtonClickCallback_, and CopyListeners hands the effects a fresh copy of
 * the chain after an addition or removal. Pointer events that arrive before the effects exist are
 * dropped, while the setters create them first.
 */
#include "ui/buttons/common_button.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

void CommonButton::Awake() {
  // Has to precede CopyListeners, which does nothing until the effects exist; this is how
  // listeners added earlier get connected.
  ForceAwake();
  CopyListeners();
}

ButtonGraphic CommonButton::MakeGraphic() {
  ButtonGraphic graphic;
  graphic.owner = AliveToken();
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    // The functions hold a Ref and test it on each call, so a destroyed transform reads as scale 1
    // and ignores writes.
    engine::Ref<engine::RectTransform> ref = rect;
    graphic.getScale = [ref] { return ref ? ref->LocalScale() : engine::Vector3{1.f, 1.f, 1.f}; };
    graphic.setScale = [ref](engine::Vector3 v) {
      if (ref) ref->SetLocalScale(v);
    };
  }
  // With no image the colour functions stay empty, which is what HasImage tests.
  if (auto* image = GetComponent<engine::Image>()) {
    engine::Ref<engine::Image> ref = image;
    graphic.getColor = [ref] { return ref ? ref->GetColor() : engine::Color{}; };
    graphic.setColor = [ref](engine::Color c) {
      if (ref) ref->SetColor(c);
    };
    graphic.setRaycastTarget = [ref](bool on) {
      if (ref) ref->SetRaycastTarget(on);
    };
  }
  return graphic;
}

void CommonButton::ForceAwake() {
  // Later calls keep the existing effects and their state. Setup copies the configuration, so a
  // library set after this point doesn't change the look.
  if (buttonEffects_) return;
  buttonEffects_ = std::make_unique<ButtonEffects>();
  // The conditional yields a temporary shared_ptr, which this reference keeps alive until the
  // function ends.
  const auto& library =
      commonButtonLibrary_ ? commonButtonLibrary_ : CommonButtonLibrary::Default();
  buttonEffects_->Setup(library->ButtonClickEffectConfiguration(), MakeGraphic(), true, true);
}

void CommonButton::CopyListeners() {
  if (!buttonEffects_) return;
  if (OnButtonClickCallback_.Empty()) {
    buttonEffects_->RemoveCallbacks();
    return;
  }
  // Captures the chain by value, so a listener that adds or removes others changes the stored
  // event, not the chain being raised.
  buttonEffects_->SetCallback([chain = OnButtonClickCallback_]() mutable { chain.Raise(); });
}

void CommonButton::AddListener(base::Callback<void()> callback) {
  OnButtonClickCallback_.Add(std::move(callback));
  CopyListeners();
}

void CommonButton::RemoveListener(const base::Callback<void()>& callback) {
  OnButtonClickCallback_.Remove(callback);
  CopyListeners();
}

void CommonButton::RemoveListeners() {
  if (buttonEffects_) buttonEffects_->RemoveCallbacks();
  OnButtonClickCallback_.Clear();
}

void CommonButton::SetIsInteractable(bool p) {
  // Creates the effects if needed, so a state set before Awake is kept.
  ForceAwake();
  buttonEffects_->SetIsInteractable(p);
}

void CommonButton::SetEnabled(bool p) {
  ForceAwake();
  buttonEffects_->SetEnabled(p);
}

engine::Color CommonButton::ButtonColor() const {
  return buttonEffects_ ? buttonEffects_->Color() : engine::Color{};
}

void CommonButton::SetButtonColor(engine::Color color) {
  ForceAwake();
  buttonEffects_->SetColor(color);
}

void CommonButton::OnPointerDown() {
  if (buttonEffects_) buttonEffects_->OnPointerDown();
}

void CommonButton::OnPointerExit() {
  if (buttonEffects_) buttonEffects_->OnPointerExit();
}

void CommonButton::OnPointerClick() {
  if (buttonEffects_) buttonEffects_->OnPointerClick();
}

// The event overloads forward to the virtual ones without arguments, so an override of those also
// handles engine events.
void CommonButton::OnPointerDown(engine::PointerEventData&) {
  OnPointerDown();
}

void CommonButton::OnPointerUp(engine::PointerEventData&) {
  OnPointerExit();
}

void CommonButton::OnPointerClick(engine::PointerEventData&) {
  OnPointerClick();
}

}  // namespace zq
