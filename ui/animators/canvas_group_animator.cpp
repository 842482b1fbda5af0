/*
 * Connects a canvas group's alpha to the inherited animator through a pair of closures, and
 * switches the group's input flags separately. A fade therefore never changes whether the group
 * takes input.
 */
#include "ui/animators/canvas_group_animator.h"

namespace zq {

void CanvasGroupAnimator::DescribeFields(engine::FieldList<CanvasGroupAnimator>& f) {
  DescribeCanvasGroupAnimatorFields(f);
}

void CanvasGroupAnimator::SetEnabled(bool pInteractable, bool pBlockRaycast) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  group->SetInteractable(pInteractable);
  group->SetBlocksRaycasts(pBlockRaycast);
}

AAnimatorHelper::Getter CanvasGroupAnimator::GetGetter() {
  engine::Ref<engine::CanvasGroup> target = canvasGroup;
  return [target]() -> float {
    // The group is looked up on each read, so one that goes away mid-fade is noticed.
    const engine::CanvasGroup* group = target.Get();
    return group ? group->Alpha() : kLowestFloat;
  };
}

AAnimatorHelper::Setter CanvasGroupAnimator::GetSetter() {
  engine::Ref<engine::CanvasGroup> target = canvasGroup;
  return [target](float v) {
    if (engine::CanvasGroup* group = target.Get()) group->SetAlpha(v);
  };
}

}  // namespace zq
