// AAnimatorHelper: a component that tweens one float of its scene object from the property's
// current value to a target, with a duration, an ease (or a custom curve), an optional delay and
// update and completion callbacks. Concrete animators only say which property the float is read
// from and written to (GetGetter / GetSetter).
//
//   fade->Animate(0.f, /*pInstant=*/false, [] { Hide(); });     // from wherever alpha is now
//   fade->Animate(1.f, /*pDelay=*/0.2f, nullptr);
//   fade->AnimateFrom(0.f, 1.f, 0.f, nullptr);                  // jump to 0, then tween to 1
//
// One animation at a time: a new one kills the running tween without completing it (its
// completion callback never runs) and starts from the value reached so far. The tween is tied
// to the component's life.
#pragma once

#include <functional>
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace zq {

class AAnimatorHelper : public engine::Component {
 public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;
  using UpdateCallback = std::function<void(float)>;
  using CompleteCallback = std::function<void()>;

  static constexpr float kLowestFloat = std::numeric_limits<float>::lowest();

  // To pValue now, or at once when pInstant (update then completion run synchronously).
  void Animate(float pValue, bool pInstant, CompleteCallback pOnComplete = nullptr,
               UpdateCallback pOnUpdate = nullptr);
  // To pValue after pDelay seconds.
  void Animate(float pValue, float pDelay, CompleteCallback pOnComplete = nullptr,
               UpdateCallback pOnUpdate = nullptr);
  // Jumps to pFrom (no callbacks), then animates to pTo after pDelay with the callbacks.
  void AnimateFrom(float pFrom, float pTo, float pDelay, CompleteCallback pOnComplete = nullptr,
                   UpdateCallback pOnUpdate = nullptr);
  // With pDuration > 0 overriding animationTime for this animation.
  void AnimateWithDuration(float pValue, float pDuration, float pDelay,
                           CompleteCallback pOnComplete = nullptr,
                           UpdateCallback pOnUpdate = nullptr);

  // Stores pTime as the default duration; when pAjustPlayingAnimation and a tween is playing,
  // restarts it towards the same target over the remaining fraction of pTime, without callbacks.
  virtual void SetAnimationTime(float pTime, bool pAjustPlayingAnimation);
  float GetAnimationTime() const { return animationTime; }
  void SetEaseFunction(tween::Ease ease, bool pForceUseEase);
  void SetAnimationCurve(std::function<float(float)> curve, bool pForceUseCurve);

  // The property through the last animation's getter (the lowest float before any).
  float GetCurrentValue() const { return currentGetter_ ? currentGetter_() : kLowestFloat; }
  float FinalValue() const { return finalValue_; }
  bool IsAnimating() const { return animationTween_.IsPlaying(); }
  // Completes a playing tween at once: the property jumps to the target, completion runs.
  void ForceFinish();

  template <class T>
  static void DescribeAnimatorFields(engine::FieldList<T>& f) {
    // Member pointers of a base are named as members of T, which is what T's list takes.
    f.Add("animationTime", static_cast<float T::*>(&T::animationTime))
        .Add("easeFunction", static_cast<tween::Ease T::*>(&T::easeFunction));
  }

  float animationTime = 0.4f;
  tween::Ease easeFunction = tween::Ease::Linear;

 protected:
  virtual Getter GetGetter() = 0;
  virtual Setter GetSetter() = 0;

 private:
  void InternalAnimate(float pValue, bool pInstant, float pDelay, float pDuration, bool pDispatch,
                       CompleteCallback pOnComplete, UpdateCallback pOnUpdate);

  UpdateCallback onUpdateCallback_;
  CompleteCallback onCompleteCallback_;
  bool useAnimationCurve_ = false;
  std::function<float(float)> animationCurve_;
  float finalValue_ = kLowestFloat;
  tween::Tween animationTween_;
  Getter currentGetter_;
  Setter currentSetter_;
};

}  // namespace zq
