// LayoutElementAnimator: an AAnimatorHelper over one of a layout element's sizes (minimum,
// preferred or flexible, width or height), so that a list entry can grow or shrink in its
// layout group. With NONE or without a target the size reads as the lowest float and writes
// nothing.
#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/ui_types.h"
#include "ui/animators/a_animator_helper.h"

namespace zq {

class LayoutElementAnimator : public AAnimatorHelper {
 public:
  enum class EProprietyToAnimate : int32_t {
    NONE = 0,
    MIN_HEIGHT = 1,
    MIN_WIDTH = 2,
    PREFERRED_HEIGHT = 3,
    PREFERRED_WIDTH = 4,
    FLEXIBEL_HEIGHT = 5,
    FLEXIBEL_WIDTH = 6,
  };

  static void DescribeFields(engine::FieldList<LayoutElementAnimator>& f);

  engine::Ref<engine::LayoutElement> layoutElement;
  EProprietyToAnimate propertyToAnimate = EProprietyToAnimate::NONE;

 protected:
  Getter GetGetter() override;
  Setter GetSetter() override;
};

}  // namespace zq

// Templates take only the members of these enums.
namespace zq {
constexpr int32_t JsonEnumCount(zq::LayoutElementAnimator::EProprietyToAnimate) {
  return static_cast<int32_t>(zq::LayoutElementAnimator::EProprietyToAnimate::FLEXIBEL_WIDTH) + 1;
}
}  // namespace zq
