// Sample UI configurations: ButtonClickEffectConfigurationBuilder (scale and colour together,
// pressed black, disabled blue, 0.2 s, end scale 1.5), ButtonEffectsBuilder (effects set up on
// a rect transform and an image, interactable and enabled unless told, with a click callback),
// CallToActionBuilder (a pooled call to action set up on an image, a target and a gleam) and
// GleamEffectConfigurationBuilder (a private, endless 1 s gleam with 0.3 s pauses, growing from
// 0.2 to 2.8 with a quartic ease-in, white at alpha 0.7 then 0.5). UiUtilsFactory hands them out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "tooling/builders/test_data_builder.h"
#include "ui/buttons/button_click_effect_configuration.h"
#include "ui/buttons/button_effects.h"
#include "ui/effects/call_to_action.h"
#include "ui/effects/gleam_effect_library.h"

namespace zq {

class ButtonClickEffectConfigurationBuilder final
    : public TestDataBuilder<ButtonClickEffectConfiguration> {
 public:
  ButtonClickEffectConfigurationBuilder& WithEffects(EEffectType effects) {
    effects_ = effects;
    return *this;
  }
  ButtonClickEffectConfiguration Build() override {
    return ButtonClickEffectConfiguration(effects_, 0.2f, 1.5f, engine::Color{0, 0, 0, 1},
                                          engine::Color{0, 0, 1, 1});
  }

 private:
  EEffectType effects_ = EEffectType::ScaleAndColor;
};

class ButtonEffectsBuilder final : public TestDataBuilder<std::shared_ptr<ButtonEffects>> {
 public:
  ButtonEffectsBuilder& WithRectTransform(engine::RectTransform* rect) {
    rect_ = rect;
    return *this;
  }
  ButtonEffectsBuilder& WithConfiguration(ButtonClickEffectConfiguration configuration) {
    configuration_ = configuration;
    return *this;
  }
  ButtonEffectsBuilder& WithImage(engine::Image* image) {
    image_ = image;
    return *this;
  }
  ButtonEffectsBuilder& WithIsInteractable(bool interactable) {
    interactable_ = interactable;
    return *this;
  }
  ButtonEffectsBuilder& WithIsEnabled(bool enabled) {
    enabled_ = enabled;
    return *this;
  }
  ButtonEffectsBuilder& WithCallback(std::function<void()> callback) {
    callback_ = std::move(callback);
    return *this;
  }
  std::shared_ptr<ButtonEffects> Build() override;

 private:
  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::Image> image_;
  ButtonClickEffectConfiguration configuration_ = ButtonClickEffectConfigurationBuilder();
  bool interactable_ = true;
  bool enabled_ = true;
  std::function<void()> callback_;
};

class GleamEffectConfigurationBuilder final : public TestDataBuilder<GleamEffectConfiguration> {
 public:
  GleamEffectConfigurationBuilder& WithLoops(int32_t loops) {
    loops_ = loops;
    return *this;
  }
  GleamEffectConfiguration Build() override {
    return GleamEffectConfiguration(false, 1.f, 0.3f, 0.3f, 0.3f, 0.3f, {0.2f, 0.2f, 1.f},
                                    {2.8f, 2.8f, 1.f}, tween::Ease::InQuart, {1, 1, 1, 0.7f},
                                    {1, 1, 1, 0.5f}, loops_);
  }

 private:
  int32_t loops_ = -1;
};

class CallToActionBuilder final : public TestDataBuilder<std::shared_ptr<CallToAction>> {
 public:
  CallToActionBuilder& WithImage(engine::Image* image) {
    image_ = image;
    return *this;
  }
  CallToActionBuilder& WithTarget(engine::RectTransform* target) {
    target_ = target;
    return *this;
  }
  CallToActionBuilder& WithGleamEffectConfiguration(GleamEffectConfiguration configuration) {
    configuration_ = std::make_shared<const GleamEffectConfiguration>(configuration);
    return *this;
  }
  // A call to action from the object pool, set up; recycle it when done.
  std::shared_ptr<CallToAction> Build() override;

 private:
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::RectTransform> target_;
  std::shared_ptr<const GleamEffectConfiguration> configuration_;
};

class UiUtilsFactory {
 public:
  static ButtonEffectsBuilder ButtonEffects() { return {}; }
  static ButtonClickEffectConfigurationBuilder ButtonClickEffectConfiguration() { return {}; }
  static CallToActionBuilder CallToAction() { return {}; }
  static GleamEffectConfigurationBuilder GleamEffectConfiguration() { return {}; }
};

}  // namespace zq
