// ToursUtils: a tour's end time on the application's real-time clock, so that it can later be
// compared with engine::Time::RealtimeSinceStartupAsDouble() without asking the server clock.
//
//   double end = ToursUtils::CalculateEndTimeInApplicationTime(tour.startTime,
//   tour.durationSeconds); if (engine::Time::RealtimeSinceStartupAsDouble() >= end) ShowEnded();
#pragma once

#include <cstdint>

#include "base/time.h"

namespace zq {

class ToursUtils {
 public:
  // With the current server clock (the locator's) and the engine's real time since start-up.
  // Without a server clock the device's UTC time stands in (logged).
  static double CalculateEndTimeInApplicationTime(int64_t startTime, int64_t durationInSeconds);
  // The same with the two clocks given: end (epoch + startTime ms + duration s) minus
  // serverNow, in seconds with fractions, plus realtimeSinceStartup.
  static double CalculateEndTimeInApplicationTime(int64_t startTime, int64_t durationInSeconds,
                                                  base::TimePoint serverNow,
                                                  double realtimeSinceStartup);
};

}  // namespace zq
