// UIElementVisibilityHelper: shows or hides a canvas group (alpha 1 or 0, input on or off), with
// a forced state that overrides the requested one until it is restored.
//
//   helper->SetVisible(false);       // hidden, remembered
//   helper->ForceVisibility(true);   // shown for now; the remembered state stays hidden
//   helper->RestoreVisibility();     // hidden again
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"

namespace zq {

class UIElementVisibilityHelper : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<UIElementVisibilityHelper>& f);

  bool IsVisible() const { return isVisible_; }
  bool IsForcedVisible() const { return isForcedVisible_; }

  void SetVisible(bool pVisible);
  void ForceVisibility(bool pVisible);
  void RestoreVisibility();

  engine::Ref<engine::CanvasGroup> canvasGroup;

 private:
  void Apply(bool visible);

  bool isVisible_ = false;
  bool isForcedVisible_ = false;
};

}  // namespace zq
