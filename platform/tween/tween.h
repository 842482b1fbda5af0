// Tweens: values animated over time through a getter and a setter, and sequences of tweens.
//
//   tween::Tween fade = tween::To([&] { return group.alpha; }, [&](float a) { group.alpha = a; },
//                                 1.f, 0.3f)
//                           .SetEase(tween::Ease::OutCubic)
//                           .SetDelay(0.1f)
//                           .OnComplete([&] { ShowButtons(); });
//   ...
//   if (fade.IsActive()) fade.Kill();      // stops where it is; nothing fires
//
//   tween::Sequence pop = tween::NewSequence();
//   pop.Append(grow).Join(brighten).AppendInterval(0.2f).AppendCallback(Done).Append(shrink);
//
// Rules every tween follows:
// - A tween is created on TweenEngine::Current() and first updates on the engine's next Tick;
//   nothing it has (no callback) runs inside the call that created it. A zero-duration tween
//   completes on that next Tick.
// - Its start value is read from the getter when it begins, after its delay, not when it is
//   created, so a tween queued behind another starts from where that one ended.
// - Tweens update in the order they were created.
// - Options (ease, delay, loops, callbacks, time, target, link) are set before the first Tick.
// - The default ease is OutQuad for tweens and Linear for sequences.
// - Kill() stops a tween where it is and fires nothing; Kill(true) (or Complete()) jumps to the
//   end value, then fires the completion callback. Either way the tween is then inactive.
// - A tween placed in a sequence belongs to it: the sequence drives it, and Kill, Pause and Play
//   on the nested tween are ignored.
// - Time: each update advances by the frame's scaled delta, or its unscaled delta after
//   SetUpdate(true). Elapsed time is summed in double precision and a tween ends on the first
//   update whose sum reaches its length less 1e-5 s, so 60 updates of 1/60 f end a 1 s tween.
//
// A Tween is a handle: copies refer to the same tween, a default-constructed handle to none, and
// the handle stays safe to query after the tween ended (IsActive() is then false).
//
// Not for: physics or anything that must run between frames; values read by other threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/ease.h"
#include "platform/tween/tween_values.h"

namespace tween {

class TweenEngine;

namespace internal {
class Core;
class SequenceCore;
}  // namespace internal

enum class LoopType : int32_t {
  Restart,  // each loop plays from the start value to the end value
  Yoyo,     // loops play forwards and backwards in turn
};

class Tween {
 public:
  Tween() = default;
  explicit operator bool() const { return core_ != nullptr; }

  // Options; each returns this handle for chaining.
  Tween& SetEase(Ease ease);
  // A custom curve from linear progress [0, 1] to eased progress (an animation curve).
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetDelay(float seconds);
  // loops: number of plays (0 and 1 both play once); -1 plays until killed.
  Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
  // true: advance with the unscaled frame delta (unaffected by the game's time scale).
  Tween& SetUpdate(bool unscaledTime);
  // Any address that identifies what the tween animates, for TweenEngine::Kill(target).
  Tween& SetTarget(const void* target);
  // Ties the tween's life to an owner (any object's alive token, e.g. a shared_ptr's weak_ptr):
  // once the owner has expired the tween is dead. It reports inactive, is never updated again
  // and fires nothing, not even for Kill(true); the value stays where the last update left it.
  // A linked sequence dies whole; a linked tween inside a sequence stops being driven by it
  // while the rest of the sequence plays on. An owner already expired kills the tween at once.
  Tween& SetLink(std::weak_ptr<const void> owner);

  // Callbacks. OnStart: when the tween begins, after its delay. OnUpdate: after every update
  // of the value. OnStepComplete: at the end of each loop. OnComplete: once, at the end.
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween. complete = false: it stays where it is, nothing fires. complete = true: it
  // jumps to its end value (for endless loops: the end of the current loop), fires its update
  // and completion callbacks, and stops.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Not yet ended or killed.
  bool IsActive() const;
  // Active and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  // Ended by reaching its end (or by Kill(true)).
  bool IsComplete() const;

  // Length of one loop, or of all loops (-1 for endless loops), without the delay.
  float Duration(bool includeLoops = true) const;
  // Time played since the delay ended, over all loops or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Elapsed / Duration, 0 to 1 (0 for endless loops counted whole).
  float ElapsedPercentage(bool includeLoops = true) const;
  const void* Target() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenEngine;
  friend class Sequence;
  explicit Tween(std::shared_ptr<internal::Core> core) : core_(std::move(core)) {}
  std::shared_ptr<internal::Core> core_;
};

// A tween made of tweens and callbacks placed on one timeline. Build it before its first Tick;
// tweens placed in it must not have started (create them in the same frame). The sequence's
// length is the end of its last item.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Places the tween at the current end of the sequence.
  Sequence& Append(const Tween& tween);
  // Places the tween at the start time of the item placed last (0 if none).
  Sequence& Join(const Tween& tween);
  // Places the tween at the given time of the sequence.
  Sequence& Insert(float atTime, const Tween& tween);
  // Places the tween at time 0 and moves everything placed so far back by its length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  // Callbacks run when the sequence reaches their time (going forwards).
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

 private:
  friend class TweenEngine;
  explicit Sequence(std::shared_ptr<internal::Core> core) : Tween(std::move(core)) {}
  internal::SequenceCore* Seq() const;
};

// Shortcuts on TweenEngine::Current(), which must be set.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
         float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
         float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
         float duration);
// Integer values are rounded to the nearest integer, halves to even.
Tween ToInt(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t endValue,
            float duration);
Sequence NewSequence();
// A tween of nothing that completes after the delay: runs callback then.
Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);
int32_t KillAll(bool complete = false);
int32_t Kill(const void* target, bool complete = false);

}  // namespace tween
