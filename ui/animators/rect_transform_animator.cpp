/*
 * Gives the inherited animator access to a single number inside a rect transform's vectors. The
 * getter picks out one component; the setter reads the whole vector, replaces that component and
 * writes the vector back. The two switches must stay matched case by case, since a tween reads its
 * start through one and writes through the other.
 */
#include "ui/animators/rect_transform_animator.h"

namespace zq {

void RectTransformAnimator::DescribeFields(engine::FieldList<RectTransformAnimator>& f) {
  DescribeRectTransformAnimatorFields(f);
}

AAnimatorHelper::Getter RectTransformAnimator::GetGetter() {
  using P = EProprietyToAnimate;
  // The closures keep their own copies of the target and property, so reconfiguring the component
  // doesn't redirect a closure already handed out.
  engine::Ref<engine::RectTransform> target = rectTransform;
  const P property = propertyToAnimate;
  return [target, property]() -> float {
    const engine::RectTransform* rt = target.Get();
    // The target is resolved on every call, so a rect transform that disappears during a tween is
    // never dereferenced.
    if (!rt) return kLowestFloat;
    switch (property) {
      case P::SIZE_DELTA_X:
        return rt->SizeDelta().x;
      case P::SIZE_DELTA_Y:
        return rt->SizeDelta().y;
      case P::ANCHORED_POSITION_X:
        return rt->AnchoredPosition().x;
      case P::ANCHORED_POSITION_Y:
        return rt->AnchoredPosition().y;
      case P::LOCAL_SCALE_XYZ:
        // One axis stands for all three. A scale of (2, 1, 1) reads as 2, and the first write
        // makes the scale uniform.
        return rt->LocalScale().x;
      case P::LOCAL_POSITION_X:
        return rt->LocalPosition().x;
      case P::LOCAL_POSITION_Y:
        return rt->LocalPosition().y;
      case P::WORLD_POSITION_X:
        return rt->WorldPosition().x;
      case P::WORLD_POSITION_Y:
        return rt->WorldPosition().y;
      case P::LOCAL_ROTATION_X:
        return rt->LocalEulerAngles().x;
      case P::LOCAL_ROTATION_Y:
        return rt->LocalEulerAngles().y;
      case P::LOCAL_ROTATION_Z:
        return rt->LocalEulerAngles().z;
      case P::MIN_ANCHOR_X:
        return rt->AnchorMin().x;
      case P::MIN_ANCHOR_Y:
        return rt->AnchorMin().y;
      case P::MAX_ANCHOR_X:
        return rt->AnchorMax().x;
      case P::MAX_ANCHOR_Y:
        return rt->AnchorMax().y;
      // NONE and values outside the enum end at the return below the switch.
      case P::NONE:
        break;
    }
    return kLowestFloat;
  };
}

AAnimatorHelper::Setter RectTransformAnimator::GetSetter() {
  using P = EProprietyToAnimate;
  engine::Ref<engine::RectTransform> target = rectTransform;
  const P property = propertyToAnimate;
  return [target, property](float v) {
    engine::RectTransform* rt = target.Get();
    if (!rt) return;
    engine::Vector2 v2;
    engine::Vector3 v3;
    switch (property) {
      case P::SIZE_DELTA_X:
        // The vector is read afresh on each write, not captured at the start, so one animator on x
        // and another on y of the same rect can run together without undoing each other.
        v2 = rt->SizeDelta();
        rt->SetSizeDelta({v, v2.y});
        break;
      case P::SIZE_DELTA_Y:
        v2 = rt->SizeDelta();
        rt->SetSizeDelta({v2.x, v});
        break;
      case P::ANCHORED_POSITION_X:
        v2 = rt->AnchoredPosition();
        rt->SetAnchoredPosition({v, v2.y});
        break;
      case P::ANCHORED_POSITION_Y:
        v2 = rt->AnchoredPosition();
        // With an anchored position of (30, 0), writing -400 gives (30, -400).
        rt->SetAnchoredPosition({v2.x, v});
        break;
      case P::LOCAL_SCALE_XYZ:
        rt->SetLocalScale({v, v, v});
        break;
      case P::LOCAL_POSITION_X:
        v3 = rt->LocalPosition();
        // Only y is taken from the value read; any local depth the rect had is lost on the first
        // write.
        rt->SetLocalPosition({v, v3.y, 0.f});
        break;
      case P::LOCAL_POSITION_Y:
        v3 = rt->LocalPosition();
        rt->SetLocalPosition({v3.x, v, 0.f});
        break;
      case P::WORLD_POSITION_X:
        v3 = rt->WorldPosition();
        // Unlike the local position cases, the world ones carry the current z over, so depth is
        // preserved.
        rt->SetWorldPosition({v, v3.y, v3.z});
        break;
      case P::WORLD_POSITION_Y:
        v3 = rt->WorldPosition();
        rt->SetWorldPosition({v3.x, v, v3.z});
        break;
      case P::LOCAL_ROTATION_X:
        // The transform takes all three angles together, so the other two are read back and passed
        // on unchanged.
        v3 = rt->LocalEulerAngles();
        rt->SetLocalEulerAngles({v, v3.y, v3.z});
        break;
      case P::LOCAL_ROTATION_Y:
        v3 = rt->LocalEulerAngles();
        rt->SetLocalEulerAngles({v3.x, v, v3.z});
        break;
      case P::LOCAL_ROTATION_Z:
        v3 = rt->LocalEulerAngles();
        rt->SetLocalEulerAngles({v3.x, v3.y, v});
        break;
      case P::MIN_ANCHOR_X:
        // The opposite anchor corner is not touched, and the value goes through without clamping,
        // so keeping the minimum at or below the maximum depends on the values animated.
        v2 = rt->AnchorMin();
        rt->SetAnchorMin({v, v2.y});
        break;
      case P::MIN_ANCHOR_Y:
        v2 = rt->AnchorMin();
        rt->SetAnchorMin({v2.x, v});
        break;
      case P::MAX_ANCHOR_X:
        v2 = rt->AnchorMax();
        rt->SetAnchorMax({v, v2.y});
        break;
      case P::MAX_ANCHOR_Y:
        v2 = rt->AnchorMax();
        rt->SetAnchorMax({v2.x, v});
        break;
      case P::NONE:
        break;
    }
  };
}

}  // namespace zq
