// engine::Mask: clips everything below it to its rectangle.
//
// The renderer clips the sub-tree to the mask's rect transform (its rotated rectangle), and the
// raycaster only hits objects below a mask at points inside it. showMaskGraphic says whether
// the mask's own graphic (an image on the same object) is drawn; it is still what clips.
//
// Template fields: "showMaskGraphic".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace engine {

class Mask : public Component {
 public:
  static void DescribeFields(FieldList<Mask>& fields);

  bool ShowMaskGraphic() const { return show_mask_graphic_; }
  void SetShowMaskGraphic(bool value);

  // Whether the canvas point passes every enabled mask on the object and above it (up to its
  // root canvas).
  static bool PassesMasks(const GameObject& object, Vector2 canvas_point);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool show_mask_graphic_ = true;
};

}  // namespace engine
