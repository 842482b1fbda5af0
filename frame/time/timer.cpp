/*
 * Counts down by comparing a fixed end time with the server clock on every frame, so it stores no
 * remaining time and follows any jump of the clock. Init computes the end and joins the frame
 * callbacks, BetterUpdate raises the events, and Clear or the destructor leaves the callbacks.
 */
#include "frame/time/timer.h"

#include <limits>

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"

namespace zq {
namespace {

base::TimePoint AddSeconds(base::TimePoint t, int64_t seconds) {
  const int64_t base = t.time_since_epoch().count();
  int64_t sum = 0;
  // An int32_t duration times 1000 always fits, so for the durations Init passes only the addition
  // can reach the limits.
  if (__builtin_mul_overflow(seconds, int64_t{1000}, &sum) ||
      __builtin_add_overflow(base, sum, &sum)) {
    sum = seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return base::TimePoint(base::Milliseconds(sum));
}

}  // namespace

Timer::Timer() {
  ResolveClock();
}

Timer::Timer(int64_t startTime, int32_t durationInSeconds) : Timer() {
  Init(base::FromUnixMillis(startTime), durationInSeconds);
}

Timer::Timer(base::TimePoint startTime, int32_t secondsToWait) : Timer() {
  Init(startTime, secondsToWait);
}

Timer::~Timer() {
  *alive_ = false;
  if (_initialized) {
    // The callbacks were given this object's address, so it has to leave them before it is gone.
    if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
      callbacks->RemoveUpdateTrigger(this);
    }
  }
}

void Timer::ResolveClock() {
  std::shared_ptr<IServerTimeSystem> clock;
  if (di::Container* project = Containers::Project())
    clock = project->TryResolve<IServerTimeSystem>();
  if (!clock && UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) {
    clock = UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>();
  }
  if (!clock)
    LoggerUtil::LogError(LoggerTags::Default, "Timer without a server clock: it will not run");
  _serverTimeSystem = std::move(clock);
}

void Timer::Init(base::TimePoint startTime, int32_t secondsToWait) {
  ResolveClock();
  _startTime = startTime;
  _initialized = true;
  ++generation_;
  _cooldownTime = AddSeconds(startTime, secondsToWait);
  UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>()->AddUpdateTrigger(this, true);
}

void Timer::Clear() {
  if (_initialized) {
    if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
      callbacks->RemoveUpdateTrigger(this);
    }
  }
  _initialized = false;
  OnUpdated.Clear();
  OnEnded.Clear();
}

void Timer::BetterUpdate() {
  if (!_initialized || !_serverTimeSystem) return;
  const std::chrono::milliseconds remaining = _cooldownTime - _serverTimeSystem->GetServerTime();
  if (remaining.count() > 0) {
    OnUpdated.Raise(remaining);
    return;
  }
  // The remaining time, rounded up to whole seconds, is 0 or less.
  const std::shared_ptr<bool> alive = alive_;
  // Both are local copies, because a listener may destroy the timer or start it again before the
  // checks below.
  const uint64_t generation = generation_;
  OnUpdated.Raise(std::chrono::milliseconds(0));
  // The alive flag is tested first, since the other two are members and must not be read once the
  // timer is destroyed.
  if (!*alive || generation != generation_ || !_initialized) return;
  OnEnded.Raise();
  if (!*alive || generation != generation_) return;
  Clear();
}

}  // namespace zq
