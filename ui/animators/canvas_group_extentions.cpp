/*
 * Shows or hides a canvas group in one step, keeping its alpha and both input flags in agreement.
 */
#include "ui/animators/canvas_group_extentions.h"

#include "platform/engine/ui/canvas_group.h"

namespace zq {

void CanvasGroupExtentions::SetActive(engine::CanvasGroup* group, bool active) {
  if (!group) return;
  group->SetAlpha(active ? 1.f : 0.f);
  group->SetInteractable(active);
  group->SetBlocksRaycasts(active);
}

}  // namespace zq
