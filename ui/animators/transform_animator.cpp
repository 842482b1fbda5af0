/*
 * Builds the pair of functions through which the base class reads and writes one coordinate. Both
 * take their own copy of the target reference and the chosen property when they are made, and look
 * the target up again on each call. A write goes through the whole position vector.
 */
#include "ui/animators/transform_animator.h"

namespace zq {

void TransformAnimator::DescribeFields(engine::FieldList<TransformAnimator>& f) {
  DescribeAnimatorFields(f);
  f.Add("myTransform", &TransformAnimator::myTransform)
      .Add("propertyToAnimate", &TransformAnimator::propertyToAnimate);
}

AAnimatorHelper::Getter TransformAnimator::GetGetter() {
  // Copied instead of capturing this, so functions already handed out keep their target and
  // property when the fields change later.
  engine::Ref<engine::RectTransform> target = myTransform;
  const EProprietyToAnimate property = propertyToAnimate;
  return [target, property]() -> float {
    const engine::RectTransform* rt = target.Get();
    if (!rt) return kLowestFloat;
    const engine::Vector3 p = rt->LocalPosition();
    switch (property) {
      case EProprietyToAnimate::LOCAL_X:
        return p.x;
      case EProprietyToAnimate::LOCAL_Y:
        return p.y;
      case EProprietyToAnimate::LOCAL_Z:
        return p.z;
      case EProprietyToAnimate::NONE:
        break;
    }
    return kLowestFloat;
  };
}

AAnimatorHelper::Setter TransformAnimator::GetSetter() {
  engine::Ref<engine::RectTransform> target = myTransform;
  const EProprietyToAnimate property = propertyToAnimate;
  return [target, property](float v) {
    engine::RectTransform* rt = target.Get();
    if (!rt) return;
    // Read first so that the other two coordinates survive: LOCAL_Y with 50 turns (10, 20, 5) into
    // (10, 50, 5).
    engine::Vector3 p = rt->LocalPosition();
    switch (property) {
      case EProprietyToAnimate::LOCAL_X:
        p.x = v;
        break;
      case EProprietyToAnimate::LOCAL_Y:
        p.y = v;
        break;
      case EProprietyToAnimate::LOCAL_Z:
        p.z = v;
        break;
      case EProprietyToAnimate::NONE:
        return;
    }
    rt->SetLocalPosition(p);
  };
}

}  // namespace zq
