// UIElementSpinner: turns a loading mark about z at rotationSpeed degrees per second of game
// time while animating. StartAnimating and StopAnimating only set the switch; the mark keeps the
// angle it reached.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

class UIElementSpinner : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<UIElementSpinner>& f);

  void StartAnimating() { isAnimating = true; }
  void StopAnimating() { isAnimating = false; }

  engine::Ref<engine::RectTransform> loading;
  float rotationSpeed = 360.f;
  bool isAnimating = false;

 protected:
  void Update() override;
};

}  // namespace zq
