// ButtonEffects: the press feedback and the click guard of one CommonButton. A click reaches
// the listeners only when the press began while the button was interactable and enabled and
// nothing cleared the pressed flag since; a second click without a new press does nothing, so
// however fast a click is repeated it counts once per press.
//
// The button hands its scaled transform and tinted image over as a ButtonGraphic (functions
// over the engine's rect transform and image); a graphic without colour access has no image,
// and colour steps are skipped.
#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/tween/tween.h"
#include "ui/buttons/button_click_effect_configuration.h"

namespace zq {

struct ButtonGraphic {
  std::function<engine::Vector3()> getScale;
  std::function<void(engine::Vector3)> setScale;
  // Empty when the button has no image.
  std::function<engine::Color()> getColor;
  std::function<void(engine::Color)> setColor;
  std::function<void(bool)> setRaycastTarget;
  // What the feedback tweens are tied to (the button's alive token).
  std::weak_ptr<const void> owner;

  bool HasImage() const { return static_cast<bool>(getColor) && static_cast<bool>(setColor); }
};

class ButtonEffects {
 public:
  void Setup(const ButtonClickEffectConfiguration& configuration, ButtonGraphic graphic,
             bool isInteractable, bool isEnabled);
  // Records the image's current colour as the one feedback returns to.
  void SetImage();

  void SetCallback(std::function<void()> callback) { onButtonClickCallback_ = std::move(callback); }
  void RemoveCallbacks() { onButtonClickCallback_ = nullptr; }

  void OnPointerDown();
  void OnPointerExit();
  void OnPointerClick();
  void SetIsInteractable(bool p);
  void SetEnabled(bool p);

  engine::Color Color() const;
  void SetColor(engine::Color color);

  bool IsInteractable() const { return isInteractable_; }
  bool IsEnabled() const { return isEnabled_; }
  bool PointerDown() const { return pointerDown_; }
  engine::Vector3 InitialScale() const { return initialScale_; }
  engine::Color InitialColor() const { return initialColor_; }

 private:
  void TweenScale(engine::Vector3 to);
  void TweenColor(engine::Color to);

  ButtonGraphic graphic_;
  bool isInteractable_ = true;
  std::function<void()> onButtonClickCallback_;
  engine::Vector3 initialScale_{1.f, 1.f, 1.f};
  engine::Color initialColor_{1.f, 1.f, 1.f, 1.f};
  ButtonClickEffectConfiguration configuration_;
  bool isEnabled_ = true;
  bool pointerDown_ = false;
};

}  // namespace zq
