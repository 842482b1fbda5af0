// engine::Camera: a camera as a state holder.
//
// Nothing is rendered through it (the renderer draws canvases directly); screens animate its
// orthographic size, and a canvas in camera mode (Canvas::SetWorldCamera) covers the camera's
// viewport: the part of the screen it draws into, kept in fractions of the screen (the whole
// screen by default) so that it follows a change of screen size. Every change moves
// UiChanges::Version().
//
//   camera->SetPixelRect({0, 244.2f, 1080, 1911.6f});   // pixels, origin bottom-left, y up
//   camera->Viewport();                                 // (0, 0.10175, 1, 0.7965)
//
// Template fields: "orthographic", "orthographicSize".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

class Camera : public Component {
 public:
  static void DescribeFields(FieldList<Camera>& fields);

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool value);
  // Half the height of the view in world units, when orthographic.
  float OrthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size);

  // The viewport in fractions of the screen (origin bottom-left, y up).
  Rect Viewport() const { return viewport_; }
  // Parts that are not finite, and negative sizes, leave the viewport as it was.
  void SetViewport(Rect viewport);
  // The viewport in screen pixels (origin bottom-left, y up), at the current screen size.
  Rect PixelRect() const;
  void SetPixelRect(Rect pixels);

 private:
  bool orthographic_ = true;
  float orthographic_size_ = 5.0f;
  Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
