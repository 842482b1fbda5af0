/*
 * Supplies the read and write closures through which the inherited animator drives a camera's
 * orthographic size. The property is checked on each call, so an unset choice leaves the camera
 * untouched.
 */
#include "ui/animators/camera_animator.h"

namespace zq {

void CameraAnimator::DescribeFields(engine::FieldList<CameraAnimator>& f) {
  DescribeAnimatorFields(f);
  f.Add("myCamera", &CameraAnimator::myCamera)
      .Add("propertyToAnimate", &CameraAnimator::propertyToAnimate);
}

AAnimatorHelper::Getter CameraAnimator::GetGetter() {
  // The closure holds copies of the reference and the property, not `this`, so later field changes
  // don't affect a closure already made.
  engine::Ref<engine::Camera> target = myCamera;
  const EProprietyToAnimate property = propertyToAnimate;
  return [target, property]() -> float {
    const engine::Camera* camera = target.Get();
    if (!camera || property != EProprietyToAnimate::ORTOGRAPHIC_SIZE) return kLowestFloat;
    return camera->OrthographicSize();
  };
}

AAnimatorHelper::Setter CameraAnimator::GetSetter() {
  engine::Ref<engine::Camera> target = myCamera;
  const EProprietyToAnimate property = propertyToAnimate;
  return [target, property](float v) {
    engine::Camera* camera = target.Get();
    if (camera && property == EProprietyToAnimate::ORTOGRAPHIC_SIZE) {
      camera->SetOrthographicSize(v);
    }
  };
}

}  // namespace zq
