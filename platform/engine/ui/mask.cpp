/*
 * Tests a point against the masks on an object and its ancestors, and reports mask changes that
 * can alter how the UI looks through UiChanges.
 */
#include "platform/engine/ui/mask.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

void Mask::DescribeFields(FieldList<Mask>& f) {
  f.Add("showMaskGraphic", &Mask::show_mask_graphic_);
}

void Mask::SetShowMaskGraphic(bool value) {
  if (show_mask_graphic_ == value) return;
  show_mask_graphic_ = value;
  UiChanges::Touch(*this, UiChange::Look);
}

bool Mask::PassesMasks(const GameObject& object, Vector2 canvas_point) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (Mask* m = o->GetComponent<Mask>(); m != nullptr && m->Enabled()) {
      auto* rt = o->GetComponent<RectTransform>();
      // A mask whose object has no rect transform has no rectangle to test, so it blocks nothing.
      if (rt != nullptr && !rt->ContainsWorldPoint(canvas_point)) return false;
    }
    // Checked after the mask, so a mask on the root canvas object itself still counts.
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled() && c->IsRootCanvas()) {
      break;
    }
  }
  return true;
}

void Mask::OnEnable() {
  UiChanges::Touch(*this, UiChange::Look);
}
void Mask::OnDisable() {
  UiChanges::Touch(*this, UiChange::Look);
}

}  // namespace engine
