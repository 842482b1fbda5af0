/*
 * Turns pointer events into scale and colour tweens and decides which clicks reach the callback.
 * Setup comes first: it stores the look and the graphic and records the resting scale and colour
 * that later feedback returns to. The pointer handlers do nothing unless the button is both
 * interactable and enabled, and pointerDown_ links a press to its click.
 */
#include "ui/buttons/button_effects.h"

#include <utility>

namespace zq {

void ButtonEffects::Setup(const ButtonClickEffectConfiguration& configuration,
                          ButtonGraphic graphic, bool isInteractable, bool isEnabled) {
  configuration_ = configuration;
  graphic_ = std::move(graphic);
  if (graphic_.getScale) initialScale_ = graphic_.getScale();
  isInteractable_ = isInteractable;
  isEnabled_ = isEnabled;
  if (graphic_.HasImage()) SetImage();
}

void ButtonEffects::SetImage() {
  if (!graphic_.HasImage()) return;
  // Recorded before the disabled colour is applied; otherwise that colour would become the resting
  // one.
  initialColor_ = graphic_.getColor();
  if (!isInteractable_) graphic_.setColor(configuration_.DisabledColor());
}

void ButtonEffects::TweenScale(engine::Vector3 to) {
  if (!graphic_.getScale || !graphic_.setScale) return;
  tween::To(graphic_.getScale, graphic_.setScale, to, configuration_.Duration())
      .SetLink(graphic_.owner);
}

void ButtonEffects::TweenColor(engine::Color to) {
  if (!graphic_.HasImage()) return;
  tween::To(graphic_.getColor, graphic_.setColor, to, configuration_.Duration())
      .SetLink(graphic_.owner);
}

void ButtonEffects::OnPointerDown() {
  if (!isInteractable_ || !isEnabled_) return;
  pointerDown_ = true;
  if (HasEffect(configuration_.EffectType(), EEffectType::Scale)) {
    // Scaled from the resting size, not the present one, so quick presses don't compound: 1 with
    // an end scale of 0.92 gives 0.92 each time.
    TweenScale(initialScale_ * configuration_.EndScale());
  }
  if (HasEffect(configuration_.EffectType(), EEffectType::Color)) {
    TweenColor(configuration_.PressedColor());
  }
}

// Leaves pointerDown_ set, because CommonButton also sends releases here and the click that
// follows still needs it.
void ButtonEffects::OnPointerExit() {
  if (!isInteractable_ || !isEnabled_) return;
  if (HasEffect(configuration_.EffectType(), EEffectType::Scale)) TweenScale(initialScale_);
  if (HasEffect(configuration_.EffectType(), EEffectType::Color)) TweenColor(initialColor_);
}

void ButtonEffects::OnPointerClick() {
  if (!isInteractable_ || !isEnabled_) return;
  OnPointerExit();
  const bool counted = pointerDown_;
  // Cleared before the listeners run, so a click raised from inside a listener is not counted
  // again.
  pointerDown_ = false;
  // A copy: a listener may change the button's listeners or recycle its presenter.
  if (counted && onButtonClickCallback_) {
    std::function<void()> listeners = onButtonClickCallback_;
    listeners();
  }
}

void ButtonEffects::SetIsInteractable(bool p) {
  // A press begun before the button was switched off must not count once it is on again.
  if (!p) pointerDown_ = false;
  isInteractable_ = p;
  if (graphic_.HasImage()) {
    TweenColor(p ? initialColor_ : configuration_.DisabledColor());
    if (graphic_.setRaycastTarget) graphic_.setRaycastTarget(p);
  }
}

void ButtonEffects::SetEnabled(bool p) {
  if (!p) pointerDown_ = false;
  isEnabled_ = p;
  if (graphic_.setScale) graphic_.setScale(initialScale_);
  if (graphic_.HasImage()) {
    if (graphic_.setRaycastTarget) graphic_.setRaycastTarget(p);
    graphic_.setColor(initialColor_);
  }
}

engine::Color ButtonEffects::Color() const {
  return graphic_.HasImage() ? graphic_.getColor() : engine::Color{};
}

// Leaves initialColor_ alone, so the next return tween goes to the recorded colour, not to this
// one.
void ButtonEffects::SetColor(engine::Color color) {
  if (graphic_.HasImage()) graphic_.setColor(color);
}

}  // namespace zq
