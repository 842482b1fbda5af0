/*
 * Holds the projection settings and a viewport in screen fractions, and tells UiChanges when a
 * setter really changes one of them. Pixel rectangles are converted at the screen size of the
 * moment, and SetPixelRect ends in SetViewport, so both share its checks.
 */
#include "platform/engine/ui/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/device/application.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

void Camera::DescribeFields(FieldList<Camera>& fields) {
  fields.Add("orthographic", &Camera::orthographic_)
      .Add("orthographicSize", &Camera::orthographic_size_);
}

namespace {
bool Usable(Rect r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height) && r.width >= 0.0f && r.height >= 0.0f;
}
}  // namespace

void Camera::SetViewport(Rect viewport) {
  if (!Usable(viewport)) return;
  if (viewport_.x == viewport.x && viewport_.y == viewport.y && viewport_.width == viewport.width &&
      viewport_.height == viewport.height) {
    return;
  }
  viewport_ = viewport;
  // Names no object, unlike the setters below: a canvas that covers this viewport may sit
  // elsewhere in the hierarchy.
  UiChanges::Touch();
}

Rect Camera::PixelRect() const {
  const auto sw = static_cast<float>(std::max(1, Device::ScreenWidth()));
  const auto sh = static_cast<float>(std::max(1, Device::ScreenHeight()));
  return {viewport_.x * sw, viewport_.y * sh, viewport_.width * sw, viewport_.height * sh};
}

void Camera::SetPixelRect(Rect pixels) {
  // At least 1, so the divisions below never divide by zero. On a screen 2400 high, y 244.2
  // becomes 0.10175.
  const auto sw = static_cast<float>(std::max(1, Device::ScreenWidth()));
  const auto sh = static_cast<float>(std::max(1, Device::ScreenHeight()));
  SetViewport({pixels.x / sw, pixels.y / sh, pixels.width / sw, pixels.height / sh});
}

void Camera::SetOrthographic(bool value) {
  if (orthographic_ == value) return;
  orthographic_ = value;
  UiChanges::Touch(*this, UiChange::Look);
}

void Camera::SetOrthographicSize(float size) {
  if (orthographic_size_ == size) return;
  orthographic_size_ = size;
  UiChanges::Touch(*this, UiChange::Look);
}

}  // namespace engine
