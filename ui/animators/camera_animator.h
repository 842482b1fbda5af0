// CameraAnimator: an AAnimatorHelper over a camera's orthographic size (a zoom).
//
// With NONE or without a camera the size reads as the lowest float and writes nothing.
#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/ui_types.h"
#include "ui/animators/a_animator_helper.h"

namespace zq {

class CameraAnimator : public AAnimatorHelper {
 public:
  enum class EProprietyToAnimate : int32_t {
    NONE = 0,
    ORTOGRAPHIC_SIZE = 1,
  };

  static void DescribeFields(engine::FieldList<CameraAnimator>& f);

  engine::Ref<engine::Camera> myCamera;
  EProprietyToAnimate propertyToAnimate = EProprietyToAnimate::NONE;

 protected:
  Getter GetGetter() override;
  Setter GetSetter() override;
};

}  // namespace zq

// Templates take only the members of these enums.
namespace zq {
constexpr int32_t JsonEnumCount(zq::CameraAnimator::EProprietyToAnimate) {
  return static_cast<int32_t>(zq::CameraAnimator::EProprietyToAnimate::ORTOGRAPHIC_SIZE) + 1;
}
}  // namespace zq
