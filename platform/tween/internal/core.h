// Internal state of tweens and sequences; not for use outside platform/tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace tween::internal {

inline constexpr double kTimeTolerance = 1e-5;

class Core {
 public:
  virtual ~Core() = default;

  TweenEngine* engine = nullptr;
  // Options.
  double duration = 0;  // one loop
  double delay = 0;
  int32_t loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::function<float(float)> curve;
  bool unscaled = false;
  const void* target = nullptr;
  // SetLink: the tween dies, firing nothing, once this expires.
  std::weak_ptr<const void> link;
  bool linked = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

  // State.
  bool killed = false;
  bool complete = false;
  bool paused = false;
  bool begun = false;   // delay over, start values read
  bool nested = false;  // owned by a sequence
  bool ticked = false;  // has been updated (or placed in a sequence) at least once
  double delayElapsed = 0;
  double position = 0;  // time played since the delay, over all loops
  int64_t loop = 0;     // index of the loop being played

  bool Alive() const { return !killed && !complete && !LinkLost(); }
  bool LinkLost() const { return linked && link.expired(); }
  double Total() const { return loops < 0 ? -1 : duration * loops; }

  // One engine update of a top-level tween by dt seconds.
  void Advance(double dt);
  // Moves forwards to pos (over all loops), firing callbacks; completes at the end.
  void PlayTo(double pos);
  // Moves to pos without firing anything (backwards play, rewinds).
  void RenderAt(double pos);
  // Kill(true): begin if needed, jump to the end, fire update and completion.
  void Finish();
  void BeginIfNeeded();

 protected:
  // Reads the start values (at begin).
  virtual void Capture() {}
  // Shows the tween at eased progress e of a loop (e may overshoot [0, 1]); forward tells the
  // direction of play.
  virtual void Render(float e, bool forward) = 0;
  // Called when a new loop starts: rewind for Restart loops, forward tells its direction.
  virtual void NewLoop(bool rewind, bool forward) {}

 public:
  // Drops callbacks, getters and setters once the tween has ended, so that a callback holding a
  // handle to its own tween does not keep it alive.
  virtual void Release();

 protected:
  void RenderLoop(int64_t loop, double local, bool forward);
  static void Fire(const std::function<void()>& callback) {
    if (callback) {
      auto copy = callback;  // the callback may replace itself
      copy();
    }
  }
};

template <typename T, typename Lerp>
class ValueCore final : public Core {
 public:
  ValueCore(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  void Capture() override { start_ = get_(); }
  void Render(float e, bool) override {
    if (set_) set_(Lerp()(start_, end_, e));
  }

 public:
  void Release() override {
    Core::Release();
    get_ = nullptr;
    set_ = nullptr;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
};

class EmptyCore final : public Core {
 protected:
  void Render(float, bool) override {}
};

class SequenceCore final : public Core {
 public:
  struct Item {
    double start = 0;
    std::shared_ptr<Core> tween;  // or
    std::function<void()> callback;
  };

  SequenceCore() { ease = Ease::Linear; }

  void Place(double at, const std::shared_ptr<Core>& tween);
  void PlaceCallback(double at, std::function<void()> callback);
  void Shift(double by);
  double lastStart = 0;
  std::vector<Item> items;

 protected:
  void Render(float e, bool forward) override;
  void NewLoop(bool rewind, bool forward) override;

 public:
  void Release() override;

 private:
  double last_ = -1;  // sequence time last shown; -1 before the first
};

}  // namespace tween::internal
