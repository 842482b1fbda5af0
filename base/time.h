// Wall-clock time in milliseconds, ISO 8601 text, and duration helpers.
//
// base::TimePoint is a UTC instant at millisecond precision. base::UtcNow() asks the source
// installed with SetUtcNowSource: the engine installs its clock at start-up, and tests install a
// fake one, so that game code never reads the system clock itself. Only while no source is
// installed does UtcNow fall back to the system clock.
//
//   base::ScopedUtcNowSource fake([] { return *base::ParseIso8601("2024-03-01T12:00:00Z"); });
//   base::TimePoint expiry = base::UtcNow() + base::Seconds(90);
//   base::FormatIso8601(expiry);                       // "2024-03-01T12:01:30.000Z"
//   base::DurationParts left = base::Split(expiry - base::UtcNow());
//   // left.minutes == 1, left.seconds == 30, left.totalSeconds == 90.0
//
// ParseIso8601 takes text from outside (server replies, stored values): it returns nullopt for
// anything it does not accept and never throws.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace base {

using Milliseconds = std::chrono::milliseconds;
using TimePoint = std::chrono::time_point<std::chrono::system_clock, Milliseconds>;
using UtcNowSource = std::function<TimePoint()>;

// The current UTC time from the installed source (the system clock while none is installed).
TimePoint UtcNow();
// Installs the source UtcNow asks; an empty function restores the system clock.
void SetUtcNowSource(UtcNowSource source);

// Installs a source for its lifetime and then puts back the one before it (tests, tools).
class ScopedUtcNowSource {
 public:
  explicit ScopedUtcNowSource(UtcNowSource source);
  ~ScopedUtcNowSource();
  ScopedUtcNowSource(const ScopedUtcNowSource&) = delete;
  ScopedUtcNowSource& operator=(const ScopedUtcNowSource&) = delete;

 private:
  UtcNowSource previous_;
};

// Milliseconds since 1970-01-01T00:00:00Z.
int64_t ToUnixMillis(TimePoint t);
TimePoint FromUnixMillis(int64_t millis);

// Accepts "2024-03-01", "2024-03-01T12:00", "2024-03-01T12:00:00", fractional seconds of any
// length (cut to milliseconds), and a zone of "Z", "+02:00", "+0200" or "+02"; text without a
// zone is UTC. A space may stand for the "T". Calendar-invalid dates (2023-02-29) are refused.
std::optional<TimePoint> ParseIso8601(std::string_view text);

// "2024-03-01T12:00:00.000Z".
std::string FormatIso8601(TimePoint t);

// Writes t (in UTC) with a date-time picture, invariant culture:
//   yyyy yy   year (4 digits, last 2)       MM M     month        MMM MMMM  "Mar" "March"
//   dd d      day of the month              ddd dddd "Fri" "Friday"
//   HH H      hour 0-23                     hh h     hour 1-12    tt        "AM" / "PM"
//   mm m      minute                        ss s     second
//   f..fffffff  fraction of the second, that many digits (zeros past the milliseconds)
//   F..FFFFFFF  the same with trailing zeros (and a lone preceding '.') dropped
//   'text' "text" \c  literals; any other character stands for itself.
// FormatTime(t, "yyyy-MM-ddTHH:mm:ss.ffffff") -> "2024-03-01T12:00:00.250000";
// FormatTime(FromUnixMillis(0) + remaining, "mm:ss") -> "04:05" for a countdown.
std::string FormatTime(TimePoint t, std::string_view pattern);

// A duration of fractional seconds, rounded to the nearest millisecond (halves to even).
// NaN gives zero; values beyond the range of the type are clamped.
Milliseconds Seconds(double seconds);

template <class Rep, class Period>
double ToSeconds(std::chrono::duration<Rep, Period> d) {
  return std::chrono::duration<double>(d).count();
}

// A duration broken into calendar-free parts, as a countdown shows it. Every part carries the
// sign of the duration: -90 s is {minutes = -1, seconds = -30}.
struct DurationParts {
  int64_t days = 0;
  int32_t hours = 0;         // -23..23
  int32_t minutes = 0;       // -59..59
  int32_t seconds = 0;       // -59..59
  int32_t milliseconds = 0;  // -999..999
  double totalDays = 0;
  double totalHours = 0;
  double totalMinutes = 0;
  double totalSeconds = 0;
  int64_t totalMilliseconds = 0;
};
DurationParts Split(Milliseconds d);

}  // namespace base
