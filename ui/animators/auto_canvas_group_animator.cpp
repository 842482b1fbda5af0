/*
 * Fades a canvas group with values kept in its own fields, so a caller needs to supply only a
 * completion callback. The fade itself is inherited; this code just picks the entry point.
 */
#include "ui/animators/auto_canvas_group_animator.h"

#include <utility>

namespace zq {

void AutoCanvasGroupAnimator::DescribeFields(engine::FieldList<AutoCanvasGroupAnimator>& f) {
  DescribeCanvasGroupAnimatorFields(f);
  f.Add("isEnabled", &AutoCanvasGroupAnimator::isEnabled)
      .Add("timing", &AutoCanvasGroupAnimator::timing)
      .Add("type", &AutoCanvasGroupAnimator::type)
      .Add("FromValue", &AutoCanvasGroupAnimator::FromValue)
      .Add("ToValue", &AutoCanvasGroupAnimator::ToValue)
      .Add("delay", &AutoCanvasGroupAnimator::delay);
}

void AutoCanvasGroupAnimator::Animate(std::function<void()> pCompleteCallback) {
  // Any value other than FROM takes the plain branch, so FromValue is ignored there.
  if (type == EAnimationType::FROM) {
    AnimateFrom(FromValue, ToValue, delay, std::move(pCompleteCallback));
  } else {
    CanvasGroupAnimator::Animate(ToValue, delay, std::move(pCompleteCallback));
  }
}

}  // namespace zq
