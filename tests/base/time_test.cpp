/*
 * Checks the conversions between instants, text and durations, mostly through tables built around
 * one fixed noon in UTC. Parsed text is compared as unix milliseconds, and formatted text is
 * parsed back to show that nothing is lost at millisecond precision. Only the clock test touches
 * state that outlives a call: it installs a replacement time source, which lasts as long as the
 * object that installed it.
 */
#include "base/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// 2024-03-01T12:00:00Z
constexpr int64_t kNoon = 1709294400000;

TEST(TimeTest, ParsesTheAcceptedForms) {
  struct Case {
    const char* text;
    int64_t millis;
  };
  // An offset is subtracted to reach UTC, so 14:00 at +02:00 and 09:30 at -02:30 are both noon.
  // Text without an offset is read as UTC, and a bare date as its midnight. Fraction digits count
  // by place: .1 is 100 ms, and digits past the third do not show in the result.
  const Case cases[] = {
      {"2024-03-01T12:00:00Z", kNoon},
      {"2024-03-01T12:00:00.250Z", kNoon + 250},
      {"2024-03-01T12:00:00.1Z", kNoon + 100},
      {"2024-03-01T12:00:00.123456789Z", kNoon + 123},
      {"2024-03-01T12:00:00", kNoon},
      {"2024-03-01 12:00:00", kNoon},
      {"2024-03-01T12:00", kNoon},
      {"2024-03-01T14:00:00+02:00", kNoon},
      {"2024-03-01T14:00:00+0200", kNoon},
      {"2024-03-01T14:00:00+02", kNoon},
      {"2024-03-01T09:30:00-02:30", kNoon},
      {"2024-03-02T01:00:00.5+13:00", kNoon + 500},
      {"2024-03-01", kNoon - 12 * 3600 * 1000LL},
      {"2024-02-29", 1709164800000},
      {"1970-01-01T00:00:00Z", 0},
      {"1969-12-31T23:59:59.999Z", -1},
      {"2024-03-01t12:00:00z", kNoon},
  };
  for (const Case& c : cases) {
    std::optional<base::TimePoint> t = base::ParseIso8601(c.text);
    ASSERT_TRUE(t.has_value()) << c.text;
    EXPECT_EQ(base::ToUnixMillis(*t), c.millis) << c.text;
  }
}

TEST(TimeTest, RefusesBadText) {
  // The whole text must match, so trailing characters are refused, as are hour 24, second 60, a
  // fraction without digits and 29 February in a common year.
  const char* cases[] = {
      "",
      "2024",
      "2024-3-01",
      "2024-03-01T",
      "2024-03-01T12",
      "2024-03-01T12:00:00ZZ",
      "2024-03-01T12:00:00 ",
      "2024-03-01T12:00:00.Z",
      "2024-03-01T24:00:00Z",
      "2024-03-01T12:60:00Z",
      "2024-03-01T12:00:60Z",
      "2023-02-29",
      "2024-13-01",
      "2024-00-10",
      "2024-03-32",
      "2024-03-01T12:00:00+2",
      "2024-03-01T12:00:00+02:0",
      "2024-03-01T12:00:00+24:00",
      "2024-03-01T12:00:00+02:00x",
      "2024-03-01X12:00:00",
      "abcd-ef-gh",
      " 2024-03-01",
  };
  for (const char* text : cases) EXPECT_FALSE(base::ParseIso8601(text).has_value()) << text;
}

TEST(TimeTest, FormatsAndRoundTrips) {
  EXPECT_EQ(base::FormatIso8601(base::FromUnixMillis(kNoon)), "2024-03-01T12:00:00.000Z");
  EXPECT_EQ(base::FormatIso8601(base::FromUnixMillis(kNoon + 7)), "2024-03-01T12:00:00.007Z");
  EXPECT_EQ(base::FormatIso8601(base::FromUnixMillis(-1)), "1969-12-31T23:59:59.999Z");
  // The last two values are the first and last milliseconds of years 0001 and 9999, the ends of
  // the range that can be written without clamping.
  for (int64_t ms : {int64_t{0}, kNoon + 999, int64_t{253402300799999}, int64_t{-62135596800000}}) {
    base::TimePoint t = base::FromUnixMillis(ms);
    EXPECT_EQ(base::ParseIso8601(base::FormatIso8601(t)), t) << ms;
  }
}

// Times from outside (a server's unix milliseconds) may lie far outside the calendar; they are
// written as the nearest end of the range 0001-01-01 .. 9999-12-31.
TEST(TimeTest, FormattingClampsInstantsOutsideTheCalendarRange) {
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(base::FormatIso8601(base::FromUnixMillis(kMax)), "9999-12-31T23:59:59.999Z");
  EXPECT_EQ(base::FormatIso8601(base::FromUnixMillis(kMin)), "0001-01-01T00:00:00.000Z");
  // One millisecond past the end of year 9999, the smallest value that has to be clamped.
  EXPECT_EQ(base::FormatIso8601(base::FromUnixMillis(253402300800000)), "9999-12-31T23:59:59.999Z");
  EXPECT_EQ(base::FormatTime(base::FromUnixMillis(kMax), "yyyy-MM-dd HH:mm"), "9999-12-31 23:59");
  // The weekday must come from the clamped date, 0001-01-01, and not from the original instant.
  EXPECT_EQ(base::FormatTime(base::FromUnixMillis(kMin), "dddd yyyy"), "Monday 0001");
}

TEST(TimeTest, FormatTimePictures) {
  // Friday 2024-03-01 15:04:05.250 UTC
  const base::TimePoint t = base::FromUnixMillis(kNoon + (3 * 3600 + 4 * 60 + 5) * 1000LL + 250);
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Lower-case f keeps trailing zeros and upper-case F drops them, so 250 ms is .250 as fff but
  // .25 as FFFF. Quoted text and a character after a backslash are copied as they stand.
  const Case cases[] = {
      {"yyyy-MM-ddTHH:mm:ss.ffffff", "2024-03-01T15:04:05.250000"},
      {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-01 15:04:05.250"},
      {"ss.f ss.ff ss.FFFF", "05.2 05.25 05.25"},
      {"yy/M/d H:m:s", "24/3/1 15:4:5"},
      {"hh:mm tt", "03:04 PM"},
      {"h t", "3 P"},
      {"ddd, dd MMM yyyy", "Fri, 01 Mar 2024"},
      {"dddd MMMM", "Friday March"},
      {R"('at' HH\h mm "min")", "at 15h 04 min"},
      {"mm:ss", "04:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(base::FormatTime(t, c.pattern), c.expected) << c.pattern;
  // With no fraction left to show, the F picture drops the point before it too.
  EXPECT_EQ(base::FormatTime(base::FromUnixMillis(kNoon), "ss.FFF"), "00");
  EXPECT_EQ(base::FormatTime(base::FromUnixMillis(0) + base::Seconds(245), "mm:ss"), "04:05");
  // Hour 0 is written as 12 on the twelve-hour clock.
  EXPECT_EQ(base::FormatTime(base::FromUnixMillis(0), "hh tt"), "12 AM");
}

TEST(TimeTest, UtcNowAsksTheInstalledSource) {
  int64_t now = kNoon;
  {
    // The source captures now by reference, so moving now forward is seen by the next call without
    // installing anything again.
    base::ScopedUtcNowSource fake([&] { return base::FromUnixMillis(now); });
    EXPECT_EQ(base::ToUnixMillis(base::UtcNow()), kNoon);
    now += 1500;
    EXPECT_EQ(base::ToUnixMillis(base::UtcNow()), kNoon + 1500);
    {
      base::ScopedUtcNowSource inner([] { return base::FromUnixMillis(5); });
      EXPECT_EQ(base::ToUnixMillis(base::UtcNow()), 5);
    }
    // Leaving the inner scope brings back the outer source, not the real clock, so replacements
    // can be nested.
    EXPECT_EQ(base::ToUnixMillis(base::UtcNow()), kNoon + 1500);
  }
}

TEST(TimeTest, SecondsRoundsToTheNearestMillisecond) {
  struct Case {
    double seconds;
    int64_t millis;
  };
  // Exact halves go to the even millisecond: 0.5 ms becomes 0 and 1.5 ms becomes 2. Not-a-number
  // gives 0, and values too large for int64 stop at its limits, where a plain cast would be
  // undefined.
  const Case cases[] = {
      {1.5, 1500},
      {0.0004, 0},
      {0.0006, 1},
      {0.0005, 0},
      {0.0015, 2},
      {-2.25, -2250},
      {90, 90000},
      {std::nan(""), 0},
      {1e300, std::numeric_limits<int64_t>::max()},
      {-1e300, std::numeric_limits<int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(base::Seconds(c.seconds).count(), c.millis) << c.seconds;
  EXPECT_DOUBLE_EQ(base::ToSeconds(base::Milliseconds(2500)), 2.5);
  EXPECT_DOUBLE_EQ(base::ToSeconds(std::chrono::minutes(2)), 120.0);
}

TEST(TimeTest, SplitBreaksDurationsDown) {
  using std::chrono::milliseconds;
  // 51 hours, 4 minutes and 5 seconds make 183845 seconds; the parts split that up, while the
  // totals each express the whole duration in one unit.
  base::DurationParts p =
      base::Split(milliseconds(((2 * 24 + 3) * 3600 + 4 * 60 + 5) * 1000LL + 6));
  EXPECT_EQ(p.days, 2);
  EXPECT_EQ(p.hours, 3);
  EXPECT_EQ(p.minutes, 4);
  EXPECT_EQ(p.seconds, 5);
  EXPECT_EQ(p.milliseconds, 6);
  EXPECT_DOUBLE_EQ(p.totalSeconds, 183845.006);
  EXPECT_DOUBLE_EQ(p.totalHours, 183845.006 / 3600);

  // Each part is cut toward zero and carries the sign, so the parts still add up: -60 s, -30 s and
  // -500 ms make -90.5 s.
  base::DurationParts neg = base::Split(milliseconds(-90500));
  EXPECT_EQ(neg.days, 0);
  EXPECT_EQ(neg.minutes, -1);
  EXPECT_EQ(neg.seconds, -30);
  EXPECT_EQ(neg.milliseconds, -500);
  EXPECT_DOUBLE_EQ(neg.totalSeconds, -90.5);
  EXPECT_EQ(neg.totalMilliseconds, -90500);
}

}  // namespace
