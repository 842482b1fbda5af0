// engine::Graphic: the base of UI elements that draw (images and labels).
//
// A graphic has a colour (multiplied with its sprite or text, and with the canvas groups'
// alpha when drawn), an optional material, and the raycast-target switch: only graphics that
// are raycast targets (and enabled, on active objects) are hit by the event system's raycaster.
//
// Template fields (on every graphic): "color", "raycastTarget", "material".
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/material.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  // Only the alpha of the colour.
  void SetAlpha(float alpha);
  bool RaycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool value);
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  // Null for the default material.
  void SetMaterial(std::shared_ptr<Material> material);

  // The rect transform on this object, or nullptr.
  RectTransform* GetRectTransform() const;
  // The layer canvas this graphic draws in, or nullptr outside any canvas.
  Canvas* GetCanvas() const;

  // Colour alpha times the canvas groups' alpha: what the renderer draws with.
  float DrawAlpha() const;

 protected:
  template <class C>
  static void DescribeGraphicFields(FieldList<C>& fields) {
    fields.Add("color", static_cast<Color C::*>(&Graphic::color_))
        .Add("raycastTarget", static_cast<bool C::*>(&Graphic::raycast_target_))
        .Add("material", static_cast<std::shared_ptr<Material> C::*>(&Graphic::material_));
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  bool raycast_target_ = true;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
