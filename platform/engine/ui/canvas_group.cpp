/*
 * Answers how opaque an object is and whether it may take pointers or input, by climbing from it
 * through its parents and combining the enabled groups met on the way. Nothing is cached, so each
 * query reflects the present state; the setters and enable hooks only report a change to
 * UiChanges.
 */
#include "platform/engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& f) {
  // Goes through SetAlpha, so template values are clamped too.
  f.AddProperty<float>(
       "alpha", [](const CanvasGroup& g) { return g.alpha_; },
       [](CanvasGroup& g, float a) { g.SetAlpha(a); })
      .Add("interactable", &CanvasGroup::interactable_)
      .Add("blocksRaycasts", &CanvasGroup::blocks_raycasts_)
      .Add("ignoreParentGroups", &CanvasGroup::ignore_parent_groups_);
}

void CanvasGroup::SetAlpha(float alpha) {
  UiChanges::Set(alpha_, std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f), *this,
                 UiChange::Look);
}
void CanvasGroup::SetInteractable(bool value) {
  UiChanges::Set(interactable_, value, *this, UiChange::Look);
}
void CanvasGroup::SetBlocksRaycasts(bool value) {
  UiChanges::Set(blocks_raycasts_, value, *this, UiChange::Look);
}
void CanvasGroup::SetIgnoreParentGroups(bool value) {
  UiChanges::Set(ignore_parent_groups_, value, *this, UiChange::Look);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      alpha *= g->alpha_;
      // Only noted here, so the other groups on the same object still count before the climb ends.
      // With alpha 0.5 on the object, 0.8 on a parent that ignores its parents and 0.1 above that,
      // the result is 0.4.
      stop = stop || g->ignore_parent_groups_;
    }
    if (stop) break;
  }
  return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      // One refusing group settles it, but one above a group that ignores its parents is never
      // reached.
      if (!g->blocks_raycasts_) return false;
      stop = stop || g->ignore_parent_groups_;
    }
    if (stop) break;
  }
  return true;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->interactable_) return false;
      stop = stop || g->ignore_parent_groups_;
    }
    if (stop) break;
  }
  return true;
}

void CanvasGroup::OnEnable() {
  // The queries skip disabled groups, so switching one changes their results with no field set.
  UiChanges::Touch(*this, UiChange::Look);
}
void CanvasGroup::OnDisable() {
  UiChanges::Touch(*this, UiChange::Look);
}

}  // namespace engine
