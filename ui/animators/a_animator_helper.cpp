/*
 * Drives one float property through a tween, with the public Animate variants all reduced to
 * InternalAnimate. That method replaces the callbacks, kills the running tween, fetches a fresh
 * getter and setter, then either writes the value at once or builds a new tween. Since the tween's
 * handlers read the callback members when they fire, those members always belong to the latest
 * animation.
 */
#include "ui/animators/a_animator_helper.h"

#include <utility>

namespace zq {

void AAnimatorHelper::Animate(float pValue, bool pInstant, CompleteCallback pOnComplete,
                              UpdateCallback pOnUpdate) {
  // A duration of 0 stands for the default animationTime.
  InternalAnimate(pValue, pInstant, 0.f, 0.f, true, std::move(pOnComplete), std::move(pOnUpdate));
}

void AAnimatorHelper::Animate(float pValue, float pDelay, CompleteCallback pOnComplete,
                              UpdateCallback pOnUpdate) {
  InternalAnimate(pValue, false, pDelay, 0.f, true, std::move(pOnComplete), std::move(pOnUpdate));
}

void AAnimatorHelper::AnimateFrom(float pFrom, float pTo, float pDelay,
                                  CompleteCallback pOnComplete, UpdateCallback pOnUpdate) {
  // The jump must come first: the second call's tween then reads pFrom from the property as its
  // start.
  InternalAnimate(pFrom, true, 0.f, 0.f, false, nullptr, nullptr);
  InternalAnimate(pTo, false, pDelay, 0.f, true, std::move(pOnComplete), std::move(pOnUpdate));
}

void AAnimatorHelper::AnimateWithDuration(float pValue, float pDuration, float pDelay,
                                          CompleteCallback pOnComplete, UpdateCallback pOnUpdate) {
  InternalAnimate(pValue, false, pDelay, pDuration, true, std::move(pOnComplete),
                  std::move(pOnUpdate));
}

void AAnimatorHelper::InternalAnimate(float pValue, bool pInstant, float pDelay, float pDuration,
                                      bool pDispatch, CompleteCallback pOnComplete,
                                      UpdateCallback pOnUpdate) {
  onCompleteCallback_ = std::move(pOnComplete);
  onUpdateCallback_ = std::move(pOnUpdate);
  const float duration = pDuration > 0.f ? pDuration : animationTime;
  if (animationTween_.IsActive()) animationTween_.Kill(false);
  currentGetter_ = GetGetter();
  currentSetter_ = GetSetter();
  finalValue_ = pValue;
  if (pInstant) {
    currentSetter_(pValue);
    if (pDispatch) {
      // Reports the value read back through the getter, which may differ from pValue if the setter
      // alters it.
      if (onUpdateCallback_) onUpdateCallback_(currentGetter_());
      if (onCompleteCallback_) onCompleteCallback_();
    }
    return;
  }
  tween::Tween t = tween::To(currentGetter_, currentSetter_, pValue, duration).SetDelay(pDelay);
  if (useAnimationCurve_ && animationCurve_) {
    t.SetEase(animationCurve_);
  } else {
    t.SetEase(easeFunction);
  }
  if (pDispatch) {
    // The callbacks are read when they fire: a later animation replaces them.
    t.OnUpdate([this] {
      if (onUpdateCallback_) onUpdateCallback_(currentGetter_());
    });
    t.OnComplete([this] {
      // The copy keeps the function alive while it runs, since it may start another animation that
      // replaces the member.
      CompleteCallback done = onCompleteCallback_;
      if (done) done();
    });
  }
  animationTween_ = LinkTween(std::move(t));
}

void AAnimatorHelper::SetAnimationTime(float pTime, bool pAjustPlayingAnimation) {
  if (pAjustPlayingAnimation && animationTween_.IsPlaying()) {
    // With a quarter elapsed and pTime 2, this gives 0.75 * 2 = 1.5 seconds for the rest of the
    // way.
    const float remaining = (1.f - animationTween_.ElapsedPercentage(false)) * pTime;
    InternalAnimate(finalValue_, false, 0.f, remaining, false, nullptr, nullptr);
  }
  animationTime = pTime;
}

void AAnimatorHelper::SetEaseFunction(tween::Ease ease, bool pForceUseEase) {
  easeFunction = ease;
  if (pForceUseEase) useAnimationCurve_ = false;
}

void AAnimatorHelper::SetAnimationCurve(std::function<float(float)> curve, bool pForceUseCurve) {
  // Storing a curve does not select it: it is used while useAnimationCurve_ is set, and an empty
  // one falls back to easeFunction.
  animationCurve_ = std::move(curve);
  if (pForceUseCurve) useAnimationCurve_ = true;
}

void AAnimatorHelper::ForceFinish() {
  // Does nothing unless a tween is playing.
  if (animationTween_.IsPlaying()) animationTween_.Complete();
}

}  // namespace zq
