// CanvasGroupAnimator: an AAnimatorHelper over a canvas group's alpha (a fade), with
// SetEnabled to switch the group's input at the same time.
//
//   fade->canvasGroup = group;
//   fade->SetEnabled(false, false);          // no input while it fades out
//   fade->Animate(0.f, /*pInstant=*/false);
//
// Without a target the alpha reads as the lowest float and writes nothing.
#pragma once

#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "ui/animators/a_animator_helper.h"

namespace zq {

class CanvasGroupAnimator : public AAnimatorHelper {
 public:
  static void DescribeFields(engine::FieldList<CanvasGroupAnimator>& f);
  template <class T>
  static void DescribeCanvasGroupAnimatorFields(engine::FieldList<T>& f) {
    DescribeAnimatorFields(f);
    f.Add("canvasGroup", static_cast<engine::Ref<engine::CanvasGroup> T::*>(&T::canvasGroup));
  }

  // The component's own switch stays available beside the group's two flags.
  using engine::Component::SetEnabled;
  // Sets the group's interactable and raycast-blocking flags.
  void SetEnabled(bool pInteractable, bool pBlockRaycast);

  engine::Ref<engine::CanvasGroup> canvasGroup;

 protected:
  Getter GetGetter() override;
  Setter GetSetter() override;
};

}  // namespace zq
