// CallToAction: draws the eye to a control with a gleam image that follows a GleamEffect: each
// published colour, position and scale is put on the image. Set up with the image, the target
// it travels to and the configuration; SetEnabled shows the image and follows the gleam (a
// private gleam is started and stopped with it; a shared one is its owner's to run).
// CallToActionComponent sets one up on a scene object from its references.
//
// A pooled object: recycling stops following the gleam, returns a private gleam to the pool
// and forgets the image and the target.
#pragma once

#include <memory>

#include "frame/pool/poolable_class.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/effects/gleam_effect.h"
#include "ui/effects/gleam_effect_library.h"

namespace zq {

class CallToAction : public PoolableClass {
 public:
  CallToAction();

  void Setup(engine::Image* image, engine::RectTransform* target,
             std::shared_ptr<const GleamEffectConfiguration> configuration);
  void SetEnabled(bool enabled);

  const std::shared_ptr<GleamEffect>& Gleam() const { return gleamEffect; }

 private:
  void OnRecycled() override;
  void OnGleamUpdated(engine::Color color, engine::Vector3 position, engine::Vector3 scale);

  engine::Ref<engine::Image> myImage;
  engine::Ref<engine::RectTransform> target;
  engine::Vector3 gleamInitialPosition;
  std::shared_ptr<GleamEffect> gleamEffect;
  std::shared_ptr<const GleamEffectConfiguration> gleamEffectConfiguration;
  GleamEffect::UpdateHandler handler_;
  // Subscribed once however often it is enabled.
  bool subscribed_ = false;
};

class CallToActionComponent : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<CallToActionComponent>& f);

  void SetEnabled(bool enabled);
  // The library whose configuration the call to action uses; a default look without one. Set
  // before the component first wakes.
  void SetLibrary(std::shared_ptr<const GleamEffectLibrary> library) {
    gleamEffectLibrary = std::move(library);
  }
  const std::shared_ptr<CallToAction>& GetCallToAction() const { return _callToAction; }

  engine::Ref<engine::Image> gleamImage;
  engine::Ref<engine::RectTransform> target;
  bool autoEnable = true;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const GleamEffectLibrary> gleamEffectLibrary;
  std::shared_ptr<CallToAction> _callToAction;
};

}  // namespace zq
