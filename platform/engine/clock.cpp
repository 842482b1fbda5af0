#include "platform/engine/clock.h"

#include <cmath>

namespace engine {

WallClock::WallClock() : start_(std::chrono::steady_clock::now()) {}

double WallClock::RealtimeSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

UtcTimePoint WallClock::UtcNow() {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

UtcTimePoint FakeClock::UtcNow() {
  // Rounded down to whole milliseconds, so that a frame of 1/60 s moves the date by 16 or 17 ms
  // and the sum never drifts from the real time.
  auto ms = static_cast<int64_t>(std::floor((seconds_ + utc_offset_seconds_) * 1000.0 + 1e-6));
  return utc_start_ + std::chrono::milliseconds(ms);
}

void FakeClock::SetUtcNow(UtcTimePoint now) {
  utc_start_ = now;
  utc_offset_seconds_ = -seconds_;
}

}  // namespace engine
