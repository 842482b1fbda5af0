#include "platform/engine/ui/camera.h"

#include "platform/engine/ui/ui_types.h"

namespace engine {

void Camera::DescribeFields(FieldList<Camera>& fields) {
  fields.Add("orthographic", &Camera::orthographic_)
      .Add("orthographicSize", &Camera::orthographic_size_);
}

void Camera::SetOrthographic(bool value) {
  if (orthographic_ == value) return;
  orthographic_ = value;
  UiChanges::Touch();
}

void Camera::SetOrthographicSize(float size) {
  if (orthographic_size_ == size) return;
  orthographic_size_ = size;
  UiChanges::Touch();
}

}  // namespace engine
