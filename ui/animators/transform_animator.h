// TransformAnimator: an AAnimatorHelper over one coordinate of an object's local position.
//
// The engine's transform of a UI object is its rect transform, so that is the target; writing x
// or y moves the pivot (the anchored position follows), writing z sets the depth. With NONE or
// without a target the coordinate reads as the lowest float and writes nothing.
#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"
#include "ui/animators/a_animator_helper.h"

namespace zq {

class TransformAnimator : public AAnimatorHelper {
 public:
  enum class EProprietyToAnimate : int32_t {
    NONE = 0,
    LOCAL_X = 1,
    LOCAL_Y = 2,
    LOCAL_Z = 3,
  };

  static void DescribeFields(engine::FieldList<TransformAnimator>& f);

  engine::Ref<engine::RectTransform> myTransform;
  EProprietyToAnimate propertyToAnimate = EProprietyToAnimate::NONE;

 protected:
  Getter GetGetter() override;
  Setter GetSetter() override;
};

}  // namespace zq

// Templates take only the members of these enums.
namespace zq {
constexpr int32_t JsonEnumCount(zq::TransformAnimator::EProprietyToAnimate) {
  return static_cast<int32_t>(zq::TransformAnimator::EProprietyToAnimate::LOCAL_Z) + 1;
}
}  // namespace zq
