/*
 * Keeps the colour, material and raycast switch of drawn UI elements, and reports changes to
 * UiChanges: Look when a setter changes a value, Content when the graphic is switched on or off.
 */
#include "platform/engine/ui/graphic.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

void Graphic::SetColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  UiChanges::Touch(*this, UiChange::Look);
}

void Graphic::SetAlpha(float alpha) {
  // Goes through SetColor, so an unchanged alpha reports nothing.
  SetColor(color_.WithAlpha(alpha));
}

void Graphic::SetRaycastTarget(bool value) {
  if (raycast_target_ == value) return;
  raycast_target_ = value;
  UiChanges::Touch(*this, UiChange::Look);
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (material_ == material) return;
  material_ = std::move(material);
  UiChanges::Touch(*this, UiChange::Look);
}

RectTransform* Graphic::GetRectTransform() const {
  return GetGameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
  // The nearest canvas, on this object or above it, supplies the layer canvas.
  Canvas* c = GetGameObject().GetComponentInParent<Canvas>();
  return c != nullptr ? c->LayerCanvas() : nullptr;
}

float Graphic::DrawAlpha() const {
  // A colour alpha of 0.5 under an effective group alpha of 0.5 gives 0.25.
  return color_.a * CanvasGroup::EffectiveAlpha(GetGameObject());
}

// A label or an image switched on or off changes what its parent's layout measures.
void Graphic::OnEnable() {
  UiChanges::Touch(*this, UiChange::Content);
}

void Graphic::OnDisable() {
  UiChanges::Touch(*this, UiChange::Content);
}

}  // namespace engine
