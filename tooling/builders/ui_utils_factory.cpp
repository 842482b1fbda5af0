/*
 * Turns what the builders have collected into working objects. Button effects are newly allocated
 * and reach their transform and image through small accessor functions, while a call to action is
 * taken from the object pool and set up on each build.
 */
#include "tooling/builders/ui_utils_factory.h"

#include "frame/pool/object_pool.h"

namespace zq {

std::shared_ptr<ButtonEffects> ButtonEffectsBuilder::Build() {
  ButtonGraphic graphic;
  if (engine::RectTransform* rect = rect_.Get()) {
    // The accessors hold an engine::Ref and test it on every call: once it tests false, reads give
    // scale (1, 1, 1) and writes do nothing. Without a rect they are not assigned at all.
    engine::Ref<engine::RectTransform> ref = rect;
    graphic.getScale = [ref] { return ref ? ref->LocalScale() : engine::Vector3{1.f, 1.f, 1.f}; };
    graphic.setScale = [ref](engine::Vector3 v) {
      if (ref) ref->SetLocalScale(v);
    };
  }
  if (engine::Image* image = image_.Get()) {
    engine::Ref<engine::Image> ref = image;
    graphic.getColor = [ref] { return ref ? ref->GetColor() : engine::Color{}; };
    graphic.setColor = [ref](engine::Color c) {
      if (ref) ref->SetColor(c);
    };
    graphic.setRaycastTarget = [ref](bool on) {
      if (ref) ref->SetRaycastTarget(on);
    };
  }
  auto effects = std::make_shared<ButtonEffects>();
  effects->Setup(configuration_, std::move(graphic), interactable_, enabled_);
  if (callback_) effects->SetCallback(callback_);
  return effects;
}

std::shared_ptr<CallToAction> CallToActionBuilder::Build() {
  auto callToAction = ObjectPool::Get<CallToAction>();
  // A configuration given to the builder is shared by all the calls to action it builds; otherwise
  // each build makes its own default gleam.
  callToAction->Setup(image_.Get(), target_.Get(),
                      configuration_ ? configuration_
                                     : std::make_shared<const GleamEffectConfiguration>(
                                           GleamEffectConfigurationBuilder().Build()));
  return callToAction;
}

}  // namespace zq
