// engine::Camera: a camera as a state holder.
//
// Nothing is rendered through it (the renderer draws canvases directly); screens only animate its
// orthographic size, so that is what it keeps. Every change moves UiChanges::Version().
//
// Template fields: "orthographic", "orthographicSize".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace engine {

class Camera : public Component {
 public:
  static void DescribeFields(FieldList<Camera>& fields);

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool value);
  // Half the height of the view in world units, when orthographic.
  float OrthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size);

 private:
  bool orthographic_ = true;
  float orthographic_size_ = 5.0f;
};

}  // namespace engine
