// Timer: a countdown to a point of the server clock. While it runs it reports the remaining
// time every frame (OnUpdated), and in the first frame at or past its end it reports zero,
// raises OnEnded once and clears itself (stops and drops every listener).
//
//   auto timer = std::make_unique<Timer>(gacha.startTime, gacha.cooldownSeconds);
//   timer->OnUpdated.Add([this](std::chrono::milliseconds left) { ShowTimeLeft(left); });
//   timer->OnEnded.Add([this] { EnableCollect(); });
//   ...
//   timer->Clear();   // the owner clears it when it is recycled or replaced
//
// The clock is resolved from the project container (the locator's current server clock) when
// the timer is built and again at every Init, so a countdown started after a restart follows the
// new clock. A listener may clear, restart or destroy the timer from inside its callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "base/event.h"
#include "base/time.h"
#include "frame/callbacks/i_updatable.h"
#include "frame/time/i_server_time_system.h"

namespace zq {

class Timer : public IUpdatable {
 public:
  // Resolves the server clock; no countdown yet.
  Timer();
  // From a server timestamp (milliseconds since the epoch) and a duration.
  Timer(int64_t startTime, int32_t durationInSeconds);
  Timer(base::TimePoint startTime, int32_t secondsToWait);
  ~Timer() override;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts or restarts the countdown; listeners already added stay.
  void Init(base::TimePoint startTime, int32_t secondsToWait);
  // Stops the countdown and drops every listener.
  void Clear();

  void BetterUpdate() override;

  bool IsRunning() const { return _initialized; }
  base::TimePoint StartTime() const { return _startTime; }
  base::TimePoint CooldownTime() const { return _cooldownTime; }

  // The remaining time, every frame.
  base::Event<void(std::chrono::milliseconds)> OnUpdated;
  base::Event<void()> OnEnded;

 private:
  void ResolveClock();

  std::shared_ptr<IServerTimeSystem> _serverTimeSystem;
  base::TimePoint _startTime{};
  base::TimePoint _cooldownTime{};
  bool _initialized = false;
  // Dies with the timer, so a callback that destroys it ends the frame's work safely.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Counts Inits, so a listener that restarts the countdown is not cleared by the ending.
  uint64_t generation_ = 0;
};

}  // namespace zq
