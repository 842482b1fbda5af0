/*
 * Drives two bar segments by their horizontal anchors. A request clamps its target, stops the
 * segment's own tween, stores the target and the callback, then either applies the value at once
 * or starts a tween that writes it step by step. The segments are linked one way: moving the fill
 * also moves the extra segment, which keeps its width.
 */
#include "ui/progress/p_progressbar_with_extra.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace zq {
namespace {

// A value that is not finite counts as 0; std::clamp alone would let a NaN through.
float Fraction(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// The stored function is emptied before the call, so a callback that starts a new request can
// store its own callback without having it cleared afterwards.
void CallOnce(std::function<void()>& stored) {
  if (!stored) return;
  auto callback = std::move(stored);
  stored = nullptr;
  callback();
}

}  // namespace

float P_ProgressbarWithExtra::FillRight() const {
  return fill ? fill->AnchorMax().x : 0.f;
}

void P_ProgressbarWithExtra::SetFillValue(float v) {
  if (!fill) return;
  fill->GetGameObject().SetActive(v > 0.f);
  fill->SetAnchorMax({v, fill->AnchorMax().y});
  // The extra segment starts where the fill ends.
  SetExtraFillValue(extraFillValue);
}

// With the fill's right edge at 0.5 and v at 0.2 the segment spans 0.5 to 0.7. The value is kept
// even without a rectangle.
void P_ProgressbarWithExtra::SetExtraFillValue(float v) {
  extraFillValue = v;
  if (!extraFill) return;
  const float start = FillRight();
  extraFill->SetAnchors({start, extraFill->AnchorMin().y}, {start + v, extraFill->AnchorMax().y});
}

void P_ProgressbarWithExtra::SetValuePercent(float target, bool instant,
                                             std::function<void()> onComplete) {
  target = Fraction(target);
  if (fillTween.IsActive()) fillTween.Kill();
  fillFinalValue = target;
  onFillCompleteCallback = std::move(onComplete);
  if (instant || std::fabs(target) <= 0.01f) {
    SetFillValue(target);
    CallOnce(onFillCompleteCallback);
    return;
  }
  // Starts from the anchor as it stands, so a request made in mid-animation goes on from there
  // without a jump.
  fillValue = FillRight();
  engine::Ref<P_ProgressbarWithExtra> self = this;
  fillTween = tween::To([self] { return self ? self->fillValue : 0.f; },
                        [self](float v) {
                          if (!self) return;
                          self->fillValue = v;
                          self->SetFillValue(v);
                        },
                        target, timeToFillBar * target)
                  .OnComplete([self] {
                    if (self) CallOnce(self->onFillCompleteCallback);
                  });
}

void P_ProgressbarWithExtra::SetExtraValuePercent(float target, bool instant,
                                                  std::function<void()> onComplete) {
  target = Fraction(target);
  if (extraFillTween.IsActive()) extraFillTween.Kill();
  extraFillFinalValue = target;
  onExtraFillCompleteCallback = std::move(onComplete);
  if (instant || std::fabs(target) <= 0.01f) {
    SetExtraFillValue(target);
    CallOnce(onExtraFillCompleteCallback);
    return;
  }
  // The width is read back as the right edge less the fill's edge, such as 0.7 - 0.5 = 0.2.
  if (extraFill) extraFillValue = extraFill->AnchorMax().x - FillRight();
  engine::Ref<P_ProgressbarWithExtra> self = this;
  extraFillTween = tween::To([self] { return self ? self->extraFillValue : 0.f; },
                             [self](float v) {
                               if (self) self->SetExtraFillValue(v);
                             },
                             target, timeToFillBar)
                       .OnComplete([self] {
                         if (self) CallOnce(self->onExtraFillCompleteCallback);
                       });
}

void P_ProgressbarWithExtra::ForceFinalValues() {
  SetValuePercent(fillFinalValue, true);
  SetExtraValuePercent(extraFillFinalValue, true);
}

void P_ProgressbarWithExtra::Reset() {
  SetValuePercent(0.f, true);
  SetExtraValuePercent(0.f, true);
}

void P_ProgressbarWithExtra::OnDestroy() {
  if (fillTween.IsActive()) fillTween.Kill();
  if (extraFillTween.IsActive()) extraFillTween.Kill();
}

}  // namespace zq
