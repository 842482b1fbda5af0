/*
 * Moves one rect transform property with values kept in its own fields. The inherited animator
 * does the tweening, and this code only chooses whether the start value is forced first.
 */
#include "ui/animators/auto_rect_transform_animator.h"

#include <utility>

namespace zq {

void AutoRectTransformAnimator::DescribeFields(engine::FieldList<AutoRectTransformAnimator>& f) {
  // The inherited target and property are registered before this class's own settings.
  DescribeRectTransformAnimatorFields(f);
  f.Add("isEnabled", &AutoRectTransformAnimator::isEnabled)
      .Add("timing", &AutoRectTransformAnimator::timing)
      .Add("type", &AutoRectTransformAnimator::type)
      .Add("FromValue", &AutoRectTransformAnimator::FromValue)
      .Add("ToValue", &AutoRectTransformAnimator::ToValue)
      .Add("delay", &AutoRectTransformAnimator::delay);
}

void AutoRectTransformAnimator::Animate(std::function<void()> pCompleteCallback) {
  // With FromValue 0 and ToValue 100, FROM starts at 0, while TO starts at the current value.
  if (type == EAnimationType::FROM) {
    AnimateFrom(FromValue, ToValue, delay, std::move(pCompleteCallback));
  } else {
    RectTransformAnimator::Animate(ToValue, delay, std::move(pCompleteCallback));
  }
}

}  // namespace zq
