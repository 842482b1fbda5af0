/*
 * Ties one image to one gleam: Setup takes the gleam from the factory, SetEnabled adds or removes
 * handler_ on it, and the values then flow from the gleam through OnGleamUpdated to the image.
 * Setup has to come first, since SetEnabled returns at once without a gleam. The component drives
 * this from its own lifetime: Awake takes a pooled object and sets it up, OnDestroy recycles it.
 */
#include "ui/effects/call_to_action.h"

#include "frame/pool/object_pool.h"
#include "ui/effects/gleam_effect_factory.h"

namespace zq {

// The handler is bound once and kept, so that unsubscribing passes the same callback that was
// subscribed.
CallToAction::CallToAction()
    : handler_(GleamEffect::UpdateHandler::Bind(this, &CallToAction::OnGleamUpdated)) {}

void CallToAction::Setup(engine::Image* image, engine::RectTransform* pTarget,
                         std::shared_ptr<const GleamEffectConfiguration> configuration) {
  myImage = image;
  target = pTarget;
  gleamEffectConfiguration = std::move(configuration);
  if (image != nullptr) {
    // The image stays hidden until SetEnabled(true); its local position at this moment becomes the
    // rest position of the gleam.
    image->SetEnabled(false);
    if (engine::RectTransform* rt = image->GetRectTransform()) {
      gleamInitialPosition = rt->LocalPosition();
    }
  }
  gleamEffect = GleamEffectFactory::Get()->GetGleamEffect(gleamEffectConfiguration);
  // Without a target both positions are equal, so the gleam grows and changes colour in place.
  gleamEffect->SetPositions(gleamInitialPosition,
                            pTarget != nullptr ? pTarget->LocalPosition() : gleamInitialPosition);
}

void CallToAction::SetEnabled(bool enabled) {
  if (!gleamEffect) return;  // not set up
  if (engine::Image* image = myImage.Get()) image->SetEnabled(enabled);
  if (gleamEffectConfiguration && !gleamEffectConfiguration->isSharedEffect) {
    gleamEffect->SetEnable(enabled);
  }
  if (enabled && !subscribed_) {
    gleamEffect->SuscribeToUpdate(handler_);
    subscribed_ = true;
  } else if (!enabled && subscribed_) {
    gleamEffect->UnsuscribeToUpdate(handler_);
    subscribed_ = false;
  }
}

void CallToAction::OnGleamUpdated(engine::Color color, engine::Vector3 position,
                                  engine::Vector3 scale) {
  engine::Image* image = myImage.Get();
  if (image == nullptr) return;
  if (engine::RectTransform* rt = image->GetRectTransform()) {
    rt->SetLocalPosition(position);
    rt->SetLocalScale(scale);
  }
  image->SetColor(color);
}

void CallToAction::OnRecycled() {
  if (gleamEffect) {
    // Unsubscribing comes first because a shared gleam lives on after RecycleGleam and would keep
    // calling the handler of a recycled object.
    if (subscribed_) gleamEffect->UnsuscribeToUpdate(handler_);
    GleamEffectFactory::Get()->RecycleGleam(gleamEffect);
  }
  subscribed_ = false;
  gleamEffect.reset();
  gleamEffectConfiguration.reset();
  myImage = nullptr;
  target = nullptr;
}

void CallToActionComponent::DescribeFields(engine::FieldList<CallToActionComponent>& f) {
  f.Add("gleamImage", &CallToActionComponent::gleamImage)
      .Add("target", &CallToActionComponent::target)
      .Add("autoEnable", &CallToActionComponent::autoEnable);
}

void CallToActionComponent::SetEnabled(bool enabled) {
  if (_callToAction) _callToAction->SetEnabled(enabled);
}

void CallToActionComponent::Awake() {
  // Components without a library of their own use this one constant default, built when the first
  // component wakes.
  static const auto kDefaultLibrary = std::make_shared<const GleamEffectLibrary>();
  _callToAction = ObjectPool::Get<CallToAction>();
  _callToAction->Setup(gleamImage.Get(), target.Get(),
                       GleamEffectLibrary::ConfigurationOf(gleamEffectLibrary ? gleamEffectLibrary
                                                                              : kDefaultLibrary));
  if (autoEnable) _callToAction->SetEnabled(true);
}

void CallToActionComponent::OnDestroy() {
  if (_callToAction) _callToAction->ForceRecycle();
  _callToAction.reset();
}

}  // namespace zq
