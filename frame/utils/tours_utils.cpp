/*
 * Moves a tour's end from server time to the engine's real-time clock by adding the time left to
 * the real time since start-up. The shorter overload reads the two clocks and leaves the
 * arithmetic to the longer one.
 */
#include "frame/utils/tours_utils.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/time/i_server_time_system.h"
#include "platform/engine/time.h"

namespace zq {

double ToursUtils::CalculateEndTimeInApplicationTime(int64_t startTime, int64_t durationInSeconds,
                                                     base::TimePoint serverNow,
                                                     double realtimeSinceStartup) {
  // In doubles: server values far out of range give a far time, never an overflow.
  const double endMs =
      static_cast<double>(startTime) + static_cast<double>(durationInSeconds) * 1000.0;
  // With start 1000 ms, duration 60 s, server time 31000 ms and real time 10 s, the end is 61000
  // ms, 30 s remain and the result is 40. A tour already over gives a value below the current real
  // time.
  const double remaining = (endMs - static_cast<double>(base::ToUnixMillis(serverNow))) / 1000.0;
  return remaining + realtimeSinceStartup;
}

double ToursUtils::CalculateEndTimeInApplicationTime(int64_t startTime, int64_t durationInSeconds) {
  base::TimePoint now;
  if (UniqueInstanceLocator::HasBuilder<IServerTimeSystem>() ||
      UniqueInstanceLocator::Peek<IServerTimeSystem>()) {
    now = UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
  } else {
    LoggerUtil::LogError(LoggerTags::Default,
                         "No server clock for the tour end time; device time used");
    now = base::UtcNow();
  }
  return CalculateEndTimeInApplicationTime(startTime, durationInSeconds, now,
                                           engine::Time::RealtimeSinceStartupAsDouble());
}

}  // namespace zq
