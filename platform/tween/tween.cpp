/*
 * Plays tweens and sequences by turning elapsed time into eased values and callbacks. Tick gives
 * each running top-level core its time step through Advance, which waits out the delay; PlayTo
 * then crosses loop ends and renders. A sequence renders by driving its children with PlayTo, or
 * with RenderAt when time runs backwards. Handles and the engine share ownership of cores, and a
 * callback may kill its own tween, so Alive is tested again after steps that can run callbacks.
 * While depth_ is above zero, Compact leaves the engine's list alone.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/tween/internal/core.h"
#include "platform/tween/tween_engine.h"

namespace tween {
namespace internal {

void Core::Release() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  curve = nullptr;
}

void Core::BeginIfNeeded() {
  if (begun) return;
  // Set before Capture and onStart run, so a callback that finishes the tween from inside onStart
  // does not begin it a second time. Start values are read before onStart can change them.
  begun = true;
  Capture();
  Fire(onStart);
}

void Core::Advance(double dt) {
  if (!Alive() || paused) return;
  // Set even while the delay is running: from the first update on, the delay and loops are fixed
  // and the tween can no longer join a sequence.
  ticked = true;
  if (!begun) {
    delayElapsed += dt;
    if (delayElapsed < delay - kTimeTolerance) return;
    // Time left over from the delay is played in the same update. With a delay of 0.5 and 0.4
    // already waited, a step of 0.2 plays 0.1.
    dt = std::max(0.0, delayElapsed - delay);
    BeginIfNeeded();
    if (!Alive()) return;
  }
  PlayTo(position + dt);
}

void Core::RenderLoop(int64_t loopIndex, double local, bool forward) {
  // A loop without length counts as finished, which also avoids dividing by zero.
  double t = duration > 0 ? std::clamp(local / duration, 0.0, 1.0) : 1.0;
  // Odd Yoyo loops run from end to start: a quarter of the way through loop 1, t becomes 0.75 and
  // the direction flips.
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) {
    t = 1 - t;
    forward = !forward;
  }
  const float ft = static_cast<float>(t);
  float e;
  if (curve) {
    // An animation curve keeps its own ends: a height curve that comes back to 0 lands there.
    e = curve(ft);
  } else {
    e = Evaluate(ease, ft);
  }
  Render(e, forward);
}

void Core::PlayTo(double pos) {
  const bool endless = loops < 0;
  const double total = Total();
  // All loops of a zero-length tween collapse into one update with a single onStepComplete. The
  // last loop is the one shown, so a Yoyo with an even count ends on its start value. An endless
  // one stays alive and updates on each tick.
  if (duration <= 0) {
    position = 0;
    loop = endless ? 0 : loops - 1;
    RenderLoop(loop, 0, true);
    if (!Alive()) return;
    Fire(onUpdate);
    if (endless || !Alive()) return;
    complete = true;
    Fire(onStepComplete);
    Fire(onComplete);
    return;
  }
  // Snaps to the end when rounding leaves the position just short, so completion does not slip to
  // another tick.
  if (!endless && pos >= total - kTimeTolerance) pos = total;
  // Walks through each loop end that this step crosses, leaving the last loop to the code below.
  // With duration 1, three loops and pos 2.5, it shows the ends of loops 0 and 1 and fires
  // onStepComplete for both; then loop 2 is shown at 0.5.
  while (endless || loop < loops - 1) {
    const double loopEnd = static_cast<double>(loop + 1) * duration;
    if (pos < loopEnd - kTimeTolerance) break;
    RenderLoop(loop, duration, true);
    if (!Alive()) return;
    // Loop and position move on before the callback, so a handle read inside it already sees the
    // new loop.
    ++loop;
    position = loopEnd;
    Fire(onStepComplete);
    if (!Alive()) return;
    const bool restart = loopType == LoopType::Restart;
    NewLoop(restart, restart || loop % 2 == 0);
    if (!Alive()) return;
  }
  // Never moves back: when pos was within the tolerance below a loop end just crossed, the
  // position stays on that end.
  position = std::max(position, pos);
  const double local = std::clamp(position - static_cast<double>(loop) * duration, 0.0, duration);
  RenderLoop(loop, local, true);
  if (!Alive()) return;
  Fire(onUpdate);
  if (!Alive() || endless || position < total) return;
  // Set before the callbacks, so they see a completed tween, and a Kill from inside them does
  // nothing.
  complete = true;
  Fire(onStepComplete);
  Fire(onComplete);
}

void Core::RenderAt(double pos) {
  // Before the tween has begun there are no start values to show.
  if (!begun) return;
  const bool endless = loops < 0;
  pos = std::max(0.0, pos);
  if (!endless) pos = std::min(pos, Total());
  if (duration <= 0) {
    position = 0;
    loop = 0;
    complete = false;
    RenderLoop(0, 0, false);
    return;
  }
  int64_t index = static_cast<int64_t>(std::floor(pos / duration));
  // The exact end belongs to the last loop: with three loops of 1 second, pos 3 gives index 3,
  // which is cut to 2 and shown at its full length instead of as the start of a fourth loop.
  if (!endless) index = std::min<int64_t>(index, loops - 1);
  position = pos;
  loop = index;
  // Going back before the end makes the tween playable again, which a repeating sequence relies on
  // for its children.
  if (endless || pos < Total()) complete = false;
  RenderLoop(loop, pos - static_cast<double>(index) * duration, false);
}

void Core::Finish() {
  if (!Alive()) return;
  BeginIfNeeded();
  if (!Alive()) return;
  if (loops >= 0) {
    PlayTo(Total());
    return;
  }
  // An endless tween has no final position, so it jumps to the end of its current loop and
  // completes without onStepComplete.
  RenderLoop(loop, duration, true);
  if (!Alive()) return;
  Fire(onUpdate);
  if (!Alive()) return;
  complete = true;
  Fire(onComplete);
}

void SequenceCore::Place(double at, const std::shared_ptr<Core>& tween) {
  assert(!ticked && "a sequence is built before it starts");
  assert(tween && !tween->ticked && !tween->nested && (tween->Alive() || tween->LinkLost()) &&
         "only a new tween can be placed in a sequence");
  // Repeats the checks for builds where assert is compiled out: an unsuitable tween is ignored.
  // One whose link has expired passes the assert but is ignored here too.
  if (ticked || !tween || tween->ticked || tween->nested || !tween->Alive()) return;
  // From here the sequence owns the timing: Tick skips the tween, Kill and Pause on its handle do
  // nothing, and Compact drops it from the engine's list.
  tween->nested = true;
  if (tween->loops < 0) tween->loops = 1;  // an endless tween would never let the sequence end
  at = std::max(0.0, at);
  items.push_back(Item{at, tween, nullptr});
  lastStart = at;
  // Delay and loops both count. A tween placed at 2 with a delay of 0.5 and two loops of 1 second
  // extends the sequence to 4.5; a shorter one leaves the length as it was.
  duration = std::max(duration, at + tween->delay + tween->Total());
}

void SequenceCore::PlaceCallback(double at, std::function<void()> callback) {
  assert(!ticked && "a sequence is built before it starts");
  if (ticked) return;
  at = std::max(0.0, at);
  items.push_back(Item{at, nullptr, std::move(callback)});
  // lastStart is left alone, so a Join after a callback still lines up with the last placed tween.
  duration = std::max(duration, at);
}

void SequenceCore::Shift(double by) {
  if (ticked) return;
  for (auto& item : items) item.start += by;
  lastStart += by;
  duration += by;
}

void SequenceCore::Render(float e, bool) {
  // The sequence's own ease has already been applied to e, so it bends the time at which the
  // children are shown.
  const double t = duration > 0 ? std::clamp(e * duration, 0.0, duration) : 0.0;
  // The direction comes from comparing with the time last shown, not from the forward flag.
  if (t >= last_) {
    for (size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      if (!item.tween) {
        // Fires when the start lies after last_ and up to t, so adjacent steps do not fire it
        // twice. Since last_ begins at -1, a callback at 0 fires on the first render. Backward
        // play fires no callbacks of the sequence.
        if (item.start > last_ + kTimeTolerance && item.start <= t + kTimeTolerance) {
          Fire(item.callback);
        }
      } else {
        Core& child = *item.tween;
        const double local = t - item.start;
        // Completed children are left alone so they neither write nor fire again. One still in its
        // delay is not begun, so its start value is read only when its turn comes.
        if (child.complete || child.LinkLost() || local < child.delay - kTimeTolerance) continue;
        child.BeginIfNeeded();
        // Beginning the child runs its onStart, which may have killed this sequence.
        if (Alive()) child.PlayTo(std::max(0.0, local - child.delay));
      }
      if (!Alive()) return;
    }
  } else {
    // Reverse order undoes the items: where several drive the same value, the one placed first
    // writes last.
    for (size_t i = items.size(); i-- > 0;) {
      Item& item = items[i];
      if (item.tween && !item.tween->LinkLost()) {
        // A time before the child's start is negative here, and RenderAt raises it to zero.
        item.tween->RenderAt(t - item.start - item.tween->delay);
      }
      if (!Alive()) return;
    }
  }
  last_ = t;
}

void SequenceCore::NewLoop(bool rewind, bool forward) {
  if (rewind) {
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i].tween && !items[i].tween->LinkLost()) items[i].tween->RenderAt(0);
      if (!Alive()) return;
    }
  }
  // Resetting the time lets callbacks fire again in the next forward loop. When a Yoyo turns
  // backwards it is kept, so that the next render sees a smaller time and takes the backward
  // branch.
  if (rewind || forward) last_ = -1;
}

void SequenceCore::Release() {
  Core::Release();
  // The items are moved out first, so the walk does not depend on the member list while released
  // callbacks destroy what they captured.
  auto dropped = std::move(items);
  items.clear();
  for (auto& item : dropped) {
    if (item.tween) item.tween->Release();
  }
}

struct LerpFloat {
  float operator()(float a, float b, float e) const { return std::lerp(a, b, e); }
};
struct LerpInt {
  int32_t operator()(int32_t a, int32_t b, float e) const {
    // Computed in double, which holds every int32_t exactly, then rounded to the nearest: 0 to 10
    // at 0.26 gives 3. The clamp matters when an overshooting ease passes the int32_t range, where
    // the cast would be undefined.
    double v = std::nearbyint(
        std::lerp(static_cast<double>(a), static_cast<double>(b), static_cast<double>(e)));
    v = std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    return static_cast<int32_t>(v);
  }
};
struct LerpVector2 {
  Vector2 operator()(Vector2 a, Vector2 b, float e) const {
    return {std::lerp(a.x, b.x, e), std::lerp(a.y, b.y, e)};
  }
};
struct LerpVector3 {
  Vector3 operator()(Vector3 a, Vector3 b, float e) const {
    return {std::lerp(a.x, b.x, e), std::lerp(a.y, b.y, e), std::lerp(a.z, b.z, e)};
  }
};
struct LerpColor {
  Color operator()(Color a, Color b, float e) const {
    return {std::lerp(a.r, b.r, e), std::lerp(a.g, b.g, e), std::lerp(a.b, b.b, e),
            std::lerp(a.a, b.a, e)};
  }
};

}  // namespace internal

// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // RenderLoop prefers a curve over the named ease, so an old curve must go for this call to
    // take effect.
    core_->curve = nullptr;
  }
  return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (core_) core_->curve = std::move(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_ && !core_->ticked) core_->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int32_t loops, LoopType type) {
  if (core_ && !core_->ticked) {
    // Negative counts all mean endless, and 0 is raised to one loop.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (core_) core_->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  if (core_) core_->target = target;
  return *this;
}
Tween& Tween::SetLink(std::weak_ptr<const void> owner) {
  if (core_ && core_->Alive()) {
    // The separate flag tells a tween with no owner from one whose owner is gone. Linking to an
    // owner that has already expired ends the tween at once.
    core_->link = std::move(owner);
    core_->linked = true;
  }
  return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // A tween inside a sequence cannot be killed alone; it ends with its sequence.
  if (!core_ || core_->nested || !core_->Alive()) return;
  auto keep = core_;  // a callback may drop the last other handle
  TweenEngine* engine = keep->engine;
  // Completing runs callbacks; tweens they end are released only once they have returned.
  if (engine) ++engine->depth_;
  if (complete) {
    keep->Finish();
  }
  // Set after Finish, which does nothing on a killed tween. IsComplete therefore stays true after
  // a completing kill and false after a plain one.
  keep->killed = true;
  // A callback that tore the engine down has cleared keep->engine.
  if (engine && keep->engine == engine) {
    --engine->depth_;
    engine->Compact();
  }
}

void Tween::Pause() {
  if (core_ && !core_->nested) core_->paused = true;
}
void Tween::Play() {
  if (core_ && !core_->nested) core_->paused = false;
}

bool Tween::IsActive() const {
  return core_ && core_->Alive();
}
bool Tween::IsPlaying() const {
  return IsActive() && !core_->paused;
}
bool Tween::IsComplete() const {
  return core_ && core_->complete;
}

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  // Leaves out the delay; an endless tween gives -1 when loops are included.
  return static_cast<float>(includeLoops ? core_->Total() : core_->duration);
}

float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  if (includeLoops) return static_cast<float>(core_->position);
  // Time within the current loop: position 5 in loop 2 of a 2-second tween gives 1.
  return static_cast<float>(core_->position - static_cast<double>(core_->loop) * core_->duration);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  if (!core_) return 0;
  const double length = includeLoops ? core_->Total() : core_->duration;
  // An endless tween has no overall fraction and reports 0; a zero-length one jumps from 0 to 1 on
  // completion.
  if (length < 0) return 0;
  if (length == 0) return core_->complete ? 1.f : 0.f;
  return static_cast<float>(std::clamp(Elapsed(includeLoops) / length, 0.0, 1.0));
}

const void* Tween::Target() const {
  return core_ ? core_->target : nullptr;
}

// ---- Sequence ----

internal::SequenceCore* Sequence::Seq() const {
  // The cast is unchecked and relies on core_ being the SequenceCore that NewSequence creates. An
  // empty handle gives null, which the callers test.
  return static_cast<internal::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
  // The current duration is the append point, so intervals added earlier are kept as gaps.
  if (auto* s = Seq()) s->Place(s->duration, tween.core_);
  return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = Seq()) s->Place(s->lastStart, tween.core_);
  return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto* s = Seq()) s->Place(atTime, tween.core_);
  return *this;
}
Sequence& Sequence::Prepend(const Tween& tween) {
  auto* s = Seq();
  if (!s || !tween.core_) return *this;
  // Makes room before placing at 0: a 2-second tween with a delay of 0.5 moves the existing items
  // by 2.5.
  s->Shift(tween.core_->delay + std::max(0.0, tween.core_->Total()));
  s->Place(0, tween.core_);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves, so a Join that follows still starts with the last tween and not after the
  // gap.
  if (auto* s = Seq(); s && !s->ticked) s->duration += std::max(0.f, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = Seq()) s->Shift(std::max(0.f, seconds));
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = Seq()) s->PlaceCallback(s->duration, std::move(callback));
  return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto* s = Seq()) s->PlaceCallback(atTime, std::move(callback));
  return *this;
}

// ---- Engine ----

namespace {
// Not owned; the free functions below need it to be set through SetCurrent first.
TweenEngine* g_current = nullptr;

TweenEngine& CurrentEngine() {
  assert(g_current && "no current tween engine");
  return *g_current;
}
}  // namespace

TweenEngine::TweenEngine() = default;

TweenEngine::~TweenEngine() {
  // Cores may outlive the engine through handles, so each is marked killed and loses its engine
  // pointer before its callbacks are dropped.
  auto tweens = std::move(tweens_);
  tweens_.clear();
  for (auto& core : tweens) {
    core->killed = true;
    core->engine = nullptr;
    core->Release();
  }
  if (g_current == this) g_current = nullptr;
}

TweenEngine* TweenEngine::Current() {
  return g_current;
}
void TweenEngine::SetCurrent(TweenEngine* engine) {
  g_current = engine;
}

Tween TweenEngine::Add(std::shared_ptr<internal::Core> core) {
  core->engine = this;
  tweens_.push_back(core);
  return Tween(std::move(core));
}

// Negative durations become zero. The getter is not called here but when the tween begins, so a
// delayed tween starts from the value at that time.
template <typename T, typename Lerp>
static std::shared_ptr<internal::Core> MakeValue(std::function<T()> get, std::function<void(T)> set,
                                                 T end, float duration) {
  auto core = std::make_shared<internal::ValueCore<T, Lerp>>(std::move(get), std::move(set), end);
  core->duration = std::max(0.f, duration);
  return core;
}

Tween TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter,
                      float endValue, float duration) {
  return Add(MakeValue<float, internal::LerpFloat>(std::move(getter), std::move(setter), endValue,
                                                   duration));
}
Tween TweenEngine::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                      Vector2 endValue, float duration) {
  return Add(MakeValue<Vector2, internal::LerpVector2>(std::move(getter), std::move(setter),
                                                       endValue, duration));
}
Tween TweenEngine::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 endValue, float duration) {
  return Add(MakeValue<Vector3, internal::LerpVector3>(std::move(getter), std::move(setter),
                                                       endValue, duration));
}
Tween TweenEngine::To(std::function<Color()> getter, std::function<void(Color)> setter,
                      Color endValue, float duration) {
  return Add(MakeValue<Color, internal::LerpColor>(std::move(getter), std::move(setter), endValue,
                                                   duration));
}
Tween TweenEngine::ToInt(std::function<int32_t()> getter, std::function<void(int32_t)> setter,
                         int32_t endValue, float duration) {
  return Add(MakeValue<int32_t, internal::LerpInt>(std::move(getter), std::move(setter), endValue,
                                                   duration));
}

Sequence TweenEngine::NewSequence() {
  auto core = std::make_shared<internal::SequenceCore>();
  core->engine = this;
  tweens_.push_back(core);
  return Sequence(std::move(core));
}

Tween TweenEngine::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
  // A zero-length tween that shows nothing: the update that ends its delay also completes it and
  // runs the callback. Even with no delay it waits for a Tick.
  auto core = std::make_shared<internal::EmptyCore>();
  core->delay = std::max(0.f, delay);
  core->unscaled = unscaledTime;
  core->onComplete = std::move(callback);
  return Add(std::move(core));
}

int32_t TweenEngine::KillAll(bool complete) {
  // Holds back the Compact inside each Kill, which would otherwise shift the list under the index.
  // The count is fixed beforehand, so tweens created by completion callbacks are spared.
  ++depth_;
  int32_t killed = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween handle(tweens_[i]);
    if (!handle.IsActive() || tweens_[i]->nested) continue;
    handle.Kill(complete);
    ++killed;
  }
  --depth_;
  Compact();
  return killed;
}

int32_t TweenEngine::Kill(const void* target, bool complete) {
  ++depth_;
  int32_t killed = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween handle(tweens_[i]);
    // Targets are compared by address, and a null target matches tweens that have none set.
    if (!handle.IsActive() || tweens_[i]->nested || tweens_[i]->target != target) continue;
    handle.Kill(complete);
    ++killed;
  }
  --depth_;
  Compact();
  return killed;
}

bool TweenEngine::IsTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& core) {
    // A target set on a tween inside a sequence is not found here; the sequence needs its own.
    return core->Alive() && !core->nested && core->target == target;
  });
}

size_t TweenEngine::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& core) {
    return core->Alive() && !core->nested;
  }));
}

void TweenEngine::Tick(float scaledDelta, float unscaledDelta) {
  ++depth_;
  // Tweens created during this Tick first update on the next one.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, because a callback may add tweens and reallocate the list while this one is running.
    std::shared_ptr<internal::Core> core = tweens_[i];
    if (!core->Alive() || core->nested || core->paused) continue;
    core->Advance(core->unscaled ? unscaledDelta : scaledDelta);
  }
  --depth_;
  Compact();
}

void TweenEngine::Compact() {
  if (depth_ > 0) return;
  std::vector<std::shared_ptr<internal::Core>> ended;
  std::erase_if(tweens_, [&ended](const auto& core) {
    // Nested tweens leave the list without being released, since their sequence still plays them.
    if (core->nested) return true;
    if (core->Alive()) return false;
    ended.push_back(core);
    return true;
  });
  // Released after the list is settled: dropping callbacks can destroy captured objects, whose
  // destructors may call the engine again.
  for (auto& core : ended) core->Release();
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration) {
  // This and the functions below forward to the current engine, so a tween stays with the engine
  // that was current when it was made.
  return CurrentEngine().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
         float duration) {
  return CurrentEngine().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
         float duration) {
  return CurrentEngine().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
         float duration) {
  return CurrentEngine().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween ToInt(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t endValue,
            float duration) {
  return CurrentEngine().ToInt(std::move(getter), std::move(setter), endValue, duration);
}
Sequence NewSequence() {
  return CurrentEngine().NewSequence();
}
Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
  return CurrentEngine().DelayedCall(delay, std::move(callback), unscaledTime);
}
int32_t KillAll(bool complete) {
  return CurrentEngine().KillAll(complete);
}
int32_t Kill(const void* target, bool complete) {
  return CurrentEngine().Kill(target, complete);
}

}  // namespace tween
