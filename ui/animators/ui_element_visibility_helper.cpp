/*
 * Keeps the requested state apart from the forced one and sends both through Apply to the canvas
 * group. Only SetVisible changes isVisible_, so RestoreVisibility before any SetVisible hides the
 * group.
 */
#include "ui/animators/ui_element_visibility_helper.h"

#include "ui/animators/canvas_group_extentions.h"

namespace zq {

void UIElementVisibilityHelper::DescribeFields(engine::FieldList<UIElementVisibilityHelper>& f) {
  f.Add("canvasGroup", &UIElementVisibilityHelper::canvasGroup);
}

void UIElementVisibilityHelper::SetVisible(bool pVisible) {
  isVisible_ = pVisible;
  Apply(pVisible);
}

void UIElementVisibilityHelper::ForceVisibility(bool pVisible) {
  isForcedVisible_ = pVisible;
  Apply(pVisible);
}

void UIElementVisibilityHelper::RestoreVisibility() {
  Apply(isVisible_);
}

void UIElementVisibilityHelper::Apply(bool visible) {
  CanvasGroupExtentions::SetActive(canvasGroup.Get(), visible);
}

}  // namespace zq
