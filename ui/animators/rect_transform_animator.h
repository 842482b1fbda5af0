// RectTransformAnimator: an AAnimatorHelper over one number of a rect transform (a size, a
// position coordinate, the uniform scale, a rotation angle or an anchor coordinate), chosen by
// propertyToAnimate. The other components of the same vector are kept as they are.
//
//   slide->rectTransform = panel;
//   slide->propertyToAnimate = RectTransformAnimator::EProprietyToAnimate::ANCHORED_POSITION_Y;
//   slide->Animate(-400.f, /*pInstant=*/false);
//
// LOCAL_SCALE_XYZ reads the x scale and writes the value to x, y and z; LOCAL_POSITION_X/_Y
// write the local position with z set to 0; rotations are local angles in degrees. With NONE or
// without a target the property reads as the lowest float and writes nothing.
#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"
#include "ui/animators/a_animator_helper.h"

namespace zq {

class RectTransformAnimator : public AAnimatorHelper {
 public:
  enum class EProprietyToAnimate : int32_t {
    NONE = 0,
    SIZE_DELTA_X = 1,
    SIZE_DELTA_Y = 2,
    ANCHORED_POSITION_X = 3,
    ANCHORED_POSITION_Y = 4,
    LOCAL_SCALE_XYZ = 5,
    LOCAL_POSITION_X = 6,
    LOCAL_POSITION_Y = 7,
    WORLD_POSITION_X = 8,
    WORLD_POSITION_Y = 9,
    LOCAL_ROTATION_X = 10,
    LOCAL_ROTATION_Y = 11,
    LOCAL_ROTATION_Z = 12,
    MIN_ANCHOR_X = 13,
    MIN_ANCHOR_Y = 14,
    MAX_ANCHOR_X = 15,
    MAX_ANCHOR_Y = 16,
  };

  static void DescribeFields(engine::FieldList<RectTransformAnimator>& f);
  template <class T>
  static void DescribeRectTransformAnimatorFields(engine::FieldList<T>& f) {
    DescribeAnimatorFields(f);
    f.Add("rectTransform", static_cast<engine::Ref<engine::RectTransform> T::*>(&T::rectTransform))
        .Add("propertyToAnimate", static_cast<EProprietyToAnimate T::*>(&T::propertyToAnimate));
  }

  engine::Ref<engine::RectTransform> rectTransform;
  EProprietyToAnimate propertyToAnimate = EProprietyToAnimate::NONE;

 protected:
  Getter GetGetter() override;
  Setter GetSetter() override;
};

}  // namespace zq

// Templates take only the members of these enums.
namespace zq {
constexpr int32_t JsonEnumCount(zq::RectTransformAnimator::EProprietyToAnimate) {
  return static_cast<int32_t>(zq::RectTransformAnimator::EProprietyToAnimate::MAX_ANCHOR_Y) + 1;
}
}  // namespace zq
