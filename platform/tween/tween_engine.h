// The engine that owns and updates every running tween (see tween.h for the tween rules).
//
// The game engine owns one, installs it with SetCurrent and calls Tick once a frame with the
// frame's scaled and unscaled deltas. Tweens created during a Tick (from a callback) first update
// on the next Tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace tween {

class TweenEngine {
 public:
  TweenEngine();
  // Kills every tween without completing it; handles left over report inactive.
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
           float duration);
  Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
           float duration);
  Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
           float duration);
  Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
           float duration);
  Tween ToInt(std::function<int32_t()> getter, std::function<void(int32_t)> setter,
              int32_t endValue, float duration);
  Sequence NewSequence();
  Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);

  // Kill every running tween (or those with the target); returns how many were killed. Tweens
  // created by completion callbacks during the call are not killed.
  int32_t KillAll(bool complete = false);
  int32_t Kill(const void* target, bool complete = false);
  // Whether a running (top-level) tween has the target.
  bool IsTweening(const void* target) const;
  // Running top-level tweens and sequences.
  size_t Count() const;

  void Tick(float scaledDelta, float unscaledDelta);

  static TweenEngine* Current();
  static void SetCurrent(TweenEngine* engine);

 private:
  friend class Tween;
  Tween Add(std::shared_ptr<internal::Core> core);
  void Compact();

  std::vector<std::shared_ptr<internal::Core>> tweens_;
  int depth_ = 0;
};

}  // namespace tween
