// AutoRectTransformAnimator: a RectTransformAnimator that a presenter plays by itself at its
// timing (on show, on data loaded, on close), from and to values of its own.
//
//   TO    animates to ToValue after `delay`, from wherever the property is.
//   FROM  jumps to FromValue at once (even with a delay), then animates to ToValue after it.
#pragma once

#include "ui/animators/i_auto_animator.h"
#include "ui/animators/rect_transform_animator.h"

namespace zq {

class AutoRectTransformAnimator : public RectTransformAnimator, public IAutoAnimator {
 public:
  static void DescribeFields(engine::FieldList<AutoRectTransformAnimator>& f);

  bool IsEnabled() override { return isEnabled; }
  void Animate(std::function<void()> pCompleteCallback) override;
  EAnimationTiming GetAnimationTiming() override { return timing; }
  using RectTransformAnimator::Animate;

  bool isEnabled = true;
  EAnimationTiming timing = EAnimationTiming::ON_SHOW;
  EAnimationType type = EAnimationType::TO;
  float FromValue = 0.f;
  float ToValue = 0.f;
  float delay = 0.f;
};

}  // namespace zq
