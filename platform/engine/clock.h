// engine::EngineClock: where the engine reads real time and the UTC date from.
//
// The application runs on WallClock; tests run on FakeClock, which moves only when told to
// (TestEngine advances it by each frame's delta and by time spent without focus). No code outside
// platform/engine reads the wall clock.
#pragma once

#include <chrono>

#include "base/time.h"

namespace engine {

using UtcTimePoint = base::TimePoint;

class EngineClock {
 public:
  virtual ~EngineClock() = default;
  // Seconds of real time since the clock was made (monotonic).
  virtual double RealtimeSeconds() = 0;
  virtual UtcTimePoint UtcNow() = 0;
};

class WallClock final : public EngineClock {
 public:
  WallClock();
  double RealtimeSeconds() override;
  UtcTimePoint UtcNow() override;

 private:
  std::chrono::steady_clock::time_point start_;
};

class FakeClock final : public EngineClock {
 public:
  explicit FakeClock(UtcTimePoint utc_start) : utc_start_(utc_start) {}
  double RealtimeSeconds() override { return seconds_; }
  UtcTimePoint UtcNow() override;

  void Advance(double seconds) { seconds_ += seconds; }
  // Moves the UTC date (real time since start-up does not jump).
  void SetUtcNow(UtcTimePoint now);

 private:
  UtcTimePoint utc_start_;
  double seconds_ = 0.0;
  double utc_offset_seconds_ = 0.0;
};

}  // namespace engine
