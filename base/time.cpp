/*
 * Turns instants into text and back, and supplies the current time from one replaceable source
 * shared by the whole process. Parsing moves a single position through the text and gives up at
 * the first mismatch; formatting first clamps the instant to years 1 to 9999, then splits it into
 * a calendar day and a time of day. No lock guards the source, so installing one must not overlap
 * a call to UtcNow on another thread. The duration helpers at the end use plain arithmetic and no
 * calendar.
 */
#include "base/time.h"

#include <date/date.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace base {
namespace {

// A function-local static is built on first use, so the source can be asked or installed even
// during the start-up of other static objects.
UtcNowSource& Source() {
  static UtcNowSource source;
  return source;
}

// Reads exactly n digits at text[pos].
bool ReadDigits(std::string_view text, size_t& pos, size_t n, int32_t& value) {
  // The position and value change only after all n digits have passed, so a failed read leaves
  // both as they were.
  if (pos + n > text.size()) return false;
  int32_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  pos += n;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

TimePoint UtcNow() {
  if (const UtcNowSource& source = Source()) return source();
  // floor rounds towards the past on both sides of 1970, where a plain cast would round earlier
  // instants towards zero.
  return std::chrono::floor<Milliseconds>(std::chrono::system_clock::now());
}

void SetUtcNowSource(UtcNowSource source) {
  Source() = std::move(source);
}

// The old source is moved out in the initializer, before the body overwrites it. Nested scopes
// must end in reverse order, or an outer source would be put back too early.
ScopedUtcNowSource::ScopedUtcNowSource(UtcNowSource source) : previous_(std::move(Source())) {
  Source() = std::move(source);
}

ScopedUtcNowSource::~ScopedUtcNowSource() {
  Source() = std::move(previous_);
}

int64_t ToUnixMillis(TimePoint t) {
  return t.time_since_epoch().count();
}

TimePoint FromUnixMillis(int64_t millis) {
  return TimePoint(Milliseconds(millis));
}

std::optional<TimePoint> ParseIso8601(std::string_view text) {
  size_t pos = 0;
  int32_t year = 0, month = 0, day = 0;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
      !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day))
    return std::nullopt;
  const date::year_month_day ymd{date::year(year), date::month(static_cast<unsigned>(month)),
                                 date::day(static_cast<unsigned>(day))};
  // Two digits allow month 13 or day 31 in April; these must be refused before the conversion to a
  // day count, which expects a valid date.
  if (!ymd.ok()) return std::nullopt;
  TimePoint t = std::chrono::time_point_cast<Milliseconds>(date::sys_days(ymd));
  if (pos == text.size()) return t;

  if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
  ++pos;
  int32_t hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
      !ReadDigits(text, pos, 2, minute))
    return std::nullopt;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!ReadDigits(text, pos, 2, second)) return std::nullopt;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
      ++pos;
      size_t start = pos;
      int32_t millis = 0;
      // The weight of the next digit in milliseconds: ".25" adds 2*100 + 5*10 = 250. After three
      // digits it reaches 0, so ".1239" gives 123, cut and not rounded.
      int32_t scale = 100;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        millis += (text[pos] - '0') * scale;  // digits past the third add nothing
        scale /= 10;
        ++pos;
      }
      // A point or comma needs at least one digit after it, so "12:00:00." is refused.
      if (pos == start) return std::nullopt;
      t += Milliseconds(millis);
    }
  }
  // Hour 24 and a leap second written as 60 are refused too. The check covers both forms, since
  // second stays 0 when the text has none.
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  t += std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second);
  if (pos == text.size()) return t;  // no zone: UTC

  const char zone = text[pos++];
  if (zone == 'Z' || zone == 'z') {
    return pos == text.size() ? std::optional<TimePoint>(t) : std::nullopt;
  }
  if (zone != '+' && zone != '-') return std::nullopt;
  int32_t offHours = 0, offMinutes = 0;
  if (!ReadDigits(text, pos, 2, offHours)) return std::nullopt;
  // Offset minutes may be left out, but a colon promises them: "+02" passes and "+02:" fails in
  // ReadDigits.
  if (pos < text.size()) {
    if (text[pos] == ':') ++pos;
    if (!ReadDigits(text, pos, 2, offMinutes)) return std::nullopt;
  }
  if (pos != text.size() || offHours > 23 || offMinutes > 59) return std::nullopt;
  // For "12:00+02:00" the offset is two hours and the result 10:00 UTC; with '-' it would be
  // 14:00.
  const auto offset = std::chrono::hours(offHours) + std::chrono::minutes(offMinutes);
  // Local time = UTC + offset, so UTC = local - offset.
  return zone == '+' ? t - offset : t + offset;
}

namespace {

// The calendar range the formatters write; instants beyond it (a stray server value) are written
// as its nearest end rather than overflowing the calendar arithmetic.
TimePoint ClampToCalendar(TimePoint t) {
  constexpr int64_t kFirst = -62135596800000;  // 0001-01-01T00:00:00.000Z
  constexpr int64_t kLast = 253402300799999;   // 9999-12-31T23:59:59.999Z
  return FromUnixMillis(std::clamp(ToUnixMillis(t), kFirst, kLast));
}

}  // namespace

std::string FormatIso8601(TimePoint t) {
  t = ClampToCalendar(t);
  // Flooring keeps the time of day non-negative before 1970: -1 ms becomes 1969-12-31 and
  // 23:59:59.999, not a negative time on 1970-01-01.
  const auto day = std::chrono::floor<date::days>(t);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<Milliseconds> tod{t - day};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()),
                static_cast<int>(tod.subseconds().count()));
  return buf;
}

namespace {

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Width counts digits only, without the sign: -5 at width 2 gives "-05". Longer numbers are never
// cut.
void AppendPadded(std::string& out, int64_t value, size_t width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out.push_back('-');
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

// Reads the pattern in runs of one repeated character; the run's length picks the form of the
// field. Quotes and backslashes advance the index themselves and skip the common step at the end
// of the loop.
std::string FormatTime(TimePoint t, std::string_view pattern) {
  t = ClampToCalendar(t);
  const auto day = std::chrono::floor<date::days>(t);
  const date::year_month_day ymd{day};
  const date::weekday wd{day};
  const date::hh_mm_ss<Milliseconds> tod{t - day};
  const int64_t year = static_cast<int>(ymd.year());
  const auto month = static_cast<unsigned>(ymd.month());
  const auto dom = static_cast<unsigned>(ymd.day());
  const int64_t hour = tod.hours().count();
  const int64_t minute = tod.minutes().count();
  const int64_t second = tod.seconds().count();
  const int64_t millis = tod.subseconds().count();

  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'y':
        if (run == 2) {
          AppendPadded(out, year % 100, 2);
        } else if (run == 1) {
          AppendPadded(out, year % 100, 1);
        } else {
          // Three or more letters pad the full year to the run's length, so 2024 under "yyyyy" is
          // "02024".
          AppendPadded(out, year, run);
        }
        break;
      case 'M':
        if (run >= 4) {
          out += kMonthNames[month - 1];
        } else if (run == 3) {
          out.append(kMonthNames[month - 1], 3);
        } else {
          AppendPadded(out, month, run);
        }
        break;
      case 'd':
        if (run >= 4) {
          // c_encoding counts from Sunday as 0, so kDayNames must keep Sunday first.
          out += kDayNames[wd.c_encoding()];
        } else if (run == 3) {
          out.append(kDayNames[wd.c_encoding()], 3);
        } else {
          AppendPadded(out, dom, run);
        }
        break;
      case 'H':
        AppendPadded(out, hour, std::min<size_t>(run, 2));
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min<size_t>(run, 2));
        break;
      case 'm':
        AppendPadded(out, minute, std::min<size_t>(run, 2));
        break;
      case 's':
        AppendPadded(out, second, std::min<size_t>(run, 2));
        break;
      case 't':
        out += run >= 2 ? (hour < 12 ? "AM" : "PM") : (hour < 12 ? "A" : "P");
        break;
      case 'f':
      case 'F': {
        // At most seven digits are written, though the whole run is consumed. With 259 ms, "ff"
        // gives "25" and "ffffff" gives "259000".
        const size_t n = std::min<size_t>(run, 7);
        std::string digits;
        AppendPadded(digits, millis, 3);
        digits.resize(n, '0');  // cut below a millisecond or pad past it
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // With no digits left, the point already written goes too: "ss.FFF" at 5.000 s gives
          // "05".
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case '\'':
      case '"': {
        size_t end = pattern.find(c, i + 1);
        // An unclosed quote takes the rest of the pattern as literal text. Backslashes have no
        // special meaning between quotes.
        size_t stop = end == std::string_view::npos ? pattern.size() : end;
        out.append(pattern.substr(i + 1, stop - i - 1));
        i = stop == pattern.size() ? stop : stop + 1;
        continue;
      }
      case '\\':
        // A backslash at the very end writes nothing, and the step of two then ends the loop.
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

Milliseconds Seconds(double seconds) {
  // NaN fails every comparison below and would reach the integer cast, which is undefined for it.
  // Infinities are caught by the two clamps.
  if (std::isnan(seconds)) return Milliseconds(0);
  // 2.5 ms becomes 2 and 3.5 ms becomes 4.
  const double millis = std::nearbyint(seconds * 1000.0);  // default rounding: halves to even
  constexpr auto kMax = std::numeric_limits<int64_t>::max();
  // 2^63 is the first double past the range.
  if (millis >= 9223372036854775808.0) return Milliseconds(kMax);
  if (millis <= -9223372036854775808.0) return Milliseconds(std::numeric_limits<int64_t>::min());
  return Milliseconds(static_cast<int64_t>(millis));
}

// Each part divides the whole count by its unit and wraps at the next larger one; days do not
// wrap. 90,061,001 ms gives 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 90061 % 60 = 1 second,
// beside 1 day and 1 ms. Integer division truncates towards zero, which gives every non-zero part
// the sign of the duration.
DurationParts Split(Milliseconds d) {
  DurationParts p;
  const int64_t ms = d.count();
  p.totalMilliseconds = ms;
  p.days = ms / 86'400'000;
  p.hours = static_cast<int32_t>(ms / 3'600'000 % 24);
  p.minutes = static_cast<int32_t>(ms / 60'000 % 60);
  p.seconds = static_cast<int32_t>(ms / 1000 % 60);
  p.milliseconds = static_cast<int32_t>(ms % 1000);
  p.totalSeconds = static_cast<double>(ms) / 1000.0;
  p.totalMinutes = static_cast<double>(ms) / 60'000.0;
  p.totalHours = static_cast<double>(ms) / 3'600'000.0;
  p.totalDays = static_cast<double>(ms) / 86'400'000.0;
  return p;
}

}  // namespace base
