/*
 * Checks the text produced by base::Format, FormatLenient and FormatNumber, from item syntax and
 * argument types to rounding and custom pictures. Each test hands a table of results and expected
 * strings to ExpectAll. Format and FormatNumber assert on a faulty format in debug builds, so the
 * tables with faulty items go through FormatLenient, which leaves such items in the output.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct Case {
  std::string got;
  const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The printed result is
  // what identifies the row.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FormatTest, PlacesArgumentsAndBraces) {
  // A positive width pads on the left and a negative one on the right, and neither cuts: "abc" in
  // width 2 stays whole. Precision is applied before padding, so 2.25 with -8:F1 becomes "2.2" and
  // then gets five spaces to make eight.
  ExpectAll({
      {base::Format("{1} {0} {1}", "a", "b"), "b a b"},
      {base::Format("no items"), "no items"},
      {base::Format("{{0}} is {0}", 5), "{0} is 5"},
      {base::Format("a}}b{{"), "a}b{"},
      {base::Format("[{0,5}]", 42), "[   42]"},
      {base::Format("[{0,-5}]", 42), "[42   ]"},
      {base::Format("[{0, 5}]", 42), "[   42]"},
      {base::Format("[{0,2}]", "abc"), "[abc]"},
      {base::Format("[{0,6}]", "h\xC3\xA9llo"), "[ h\xC3\xA9llo]"},  // width counts code points
      {base::Format("[{0,-8:F1}]", 2.25), "[2.2     ]"},
  });
}

// Has no text form of its own, so it prints as its underlying number, 3.
enum class Tier { kGold = 3 };
// Formatted through its ToString member, with no registration or stream operator.
struct Player {
  std::string ToString() const { return "Player(9)"; }
};

TEST(FormatTest, ArgumentKinds) {
  std::string s = "str";
  std::string_view sv = "view";
  // A null C string must print as nothing, so it can't be passed on to code that measures its
  // length.
  const char* nullText = nullptr;
  // The int64 minimum has no positive counterpart in its own type, so its digits can't be obtained
  // by plain negation. The uint64 maximum would turn negative if it passed through int64.
  ExpectAll({
      {base::Format("{0}", true), "True"},
      {base::Format("{0}", false), "False"},
      {base::Format("{0:N2}", true), "True"},
      {base::Format("{0}|{1}|{2}", s, sv, "lit"), "str|view|lit"},
      {base::Format("[{0}]", nullText), "[]"},
      {base::Format("{0:F2}", s), "str"},  // specs don't apply to text
      {base::Format("{0}", 'x'), "x"},
      {base::Format("{0}", Tier::kGold), "3"},
      {base::Format("{0}", Player{}), "Player(9)"},
      {base::Format("{0}", int8_t{-5}), "-5"},
      {base::Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {base::Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
  });
}

TEST(FormatTest, GeneralFormOfFloatsIsShortestRoundTrip) {
  // The digits are the fewest that read back to the same value in the argument's own type, so 0.1f
  // gives "0.1" and not the longer digits of its double value. For doubles, 123456789012345 stays
  // plain while 1e15 takes an exponent. For floats, 16777216 stays plain but 1e7 does not, though
  // both have eight integer digits: the number of significant digits counts too. With G3,
  // 1234.5678 has exponent 3, which is not below the precision, and becomes 1.23E+03.
  ExpectAll({
      {base::Format("{0}", 1.5), "1.5"},
      {base::Format("{0}", 0.1), "0.1"},
      {base::Format("{0}", 0.1f), "0.1"},
      {base::Format("{0}", 3.0), "3"},
      {base::Format("{0}", -2.5f), "-2.5"},
      {base::Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
      {base::Format("{0}", 1.0f / 3.0f), "0.33333334"},
      {base::Format("{0}", 0.0001), "0.0001"},
      {base::Format("{0}", 0.00001), "1E-05"},
      {base::Format("{0}", 123456789012345.0), "123456789012345"},
      {base::Format("{0}", 1e15), "1E+15"},
      {base::Format("{0}", 1.25e20), "1.25E+20"},
      {base::Format("{0}", 16777216.0f), "16777216"},
      {base::Format("{0}", 1e7f), "1E+07"},
      {base::Format("{0}", -0.0), "0"},
      {base::Format("{0}", std::nan("")), "NaN"},
      {base::Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
      {base::Format("{0:F2}", std::numeric_limits<float>::infinity()), "Infinity"},
      {base::Format("{0:G}", 2.5), "2.5"},
      {base::Format("{0:R}", 0.1f), "0.1"},
      {base::Format("{0:G3}", 1234.5678), "1.23E+03"},
      {base::Format("{0:G4}", 0.000123456), "0.0001235"},
      {base::Format("{0:G2}", 123), "1.2E+02"},
      {base::Format("{0:g3}", 1234.5678), "1.23e+03"},
  });
}

TEST(FormatTest, FixedRoundsHalvesToEvenOnTheExactBinaryValue) {
  // Rounding has to look at the stored binary value, not at its short decimal form: 0.15 lies just
  // below the half as a double and just above it as a float, giving 0.1 and 0.2. A carry may add a
  // digit, as in 9.9999 to 10.00. 1e20 is beyond uint64, so its digits can't come from an integer
  // cast.
  ExpectAll({
      {base::Format("{0:F0}", 2.5f), "2"},
      {base::Format("{0:F0}", 3.5), "4"},
      {base::Format("{0:F0}", 0.5), "0"},
      {base::Format("{0:F0}", -2.5), "-2"},
      {base::Format("{0:F2}", 0.125), "0.12"},  // exact half
      {base::Format("{0:F2}", 0.375), "0.38"},  // exact half
      {base::Format("{0:F1}", 0.25f), "0.2"},   // exact half
      {base::Format("{0:F1}", 0.15), "0.1"},    // 0.1499999...
      {base::Format("{0:F1}", 0.35), "0.3"},    // 0.3499999...
      {base::Format("{0:F2}", 2.675), "2.67"},  // 2.67499999...
      {base::Format("{0:F1}", 0.15f), "0.2"},   // as a float 0.15000000596...
      {base::Format("{0:F2}", 9.9999), "10.00"},
      {base::Format("{0:F}", 1234.5678), "1234.57"},
      {base::Format("{0:F2}", 7), "7.00"},
      {base::Format("{0:F3}", -1.0), "-1.000"},
      {base::Format("{0:F2}", -0.001), "0.00"},  // no minus on a zero result
      {base::Format("{0:F0}", 1e20), "100000000000000000000"},
      {base::Format("{0:F2}", 5e-324), "0.00"},
  });
}

TEST(FormatTest, NumberPercentScientificIntegerAndHex) {
  // Grouping follows rounding, so 999.5 first becomes 1000 and then "1,000". P scales by 100
  // before rounding: 0.125 is 12.5 and goes to the even 12. D counts digits without the sign, so
  // -7 with D3 is "-007". X shows two's complement at the width of the argument's type, so -1
  // gives eight digits as an int but two as an int8_t.
  ExpectAll({
      {base::Format("{0:N0}", 1234.5), "1,234"},
      {base::Format("{0:N0}", 1235.5), "1,236"},
      {base::Format("{0:N0}", 999.5), "1,000"},
      {base::Format("{0:N}", 100), "100.00"},
      {base::Format("{0:N2}", 1234567.891), "1,234,567.89"},
      {base::Format("{0:N0}", -1234567), "-1,234,567"},
      {base::Format("{0:N0}", 12), "12"},
      {base::Format("{0:n1}", 0.05), "0.1"},  // 0.05000000000000000277
      {base::Format("{0:P0}", 0.25), "25 %"},
      {base::Format("{0:P0}", 0.125), "12 %"},
      {base::Format("{0:P1}", 0.125), "12.5 %"},
      {base::Format("{0:P}", -0.5), "-50.00 %"},
      {base::Format("{0:E}", 1234.5), "1.234500E+003"},
      {base::Format("{0:E2}", 0), "0.00E+000"},
      {base::Format("{0:e1}", 0.00012), "1.2e-004"},
      {base::Format("{0:D2}", 7), "07"},
      {base::Format("{0:D3}", -7), "-007"},
      {base::Format("{0:D2}", 123), "123"},
      {base::Format("{0:D}", 0), "0"},
      {base::Format("{0:D5}", uint16_t{42}), "00042"},
      {base::Format("{0:X}", 255), "FF"},
      {base::Format("{0:x4}", 255), "00ff"},
      {base::Format("{0:X}", -1), "FFFFFFFF"},
      {base::Format("{0:X}", int8_t{-1}), "FF"},
  });
}

TEST(FormatTest, Pictures) {
  // A 0 place always prints and a # place prints only a digit that is needed. Places fill from the
  // right and surplus digits spill in front, so 123 through "00" stays 123. A comma after the last
  // integer place divides by 1000: 1234567 becomes 1234.567 and prints as "1,235". Semicolons
  // separate the positive, negative and zero sections; an empty negative section falls back to the
  // first one with a minus sign, as in "-3".
  ExpectAll({
      {base::Format("{0:#,##0}", 1234.5), "1,234"},
      {base::Format("{0:#,##0}", 1235.5), "1,236"},
      {base::Format("{0:#,##0}", 12), "12"},
      {base::Format("{0:#,##0}", 0), "0"},
      {base::Format("{0:#,#}", 1234567), "1,234,567"},
      {base::Format("{0:0.00}", 3.14159), "3.14"},
      {base::Format("{0:0.00}", 7), "7.00"},
      {base::Format("{0:0.00}", 0.125), "0.12"},
      {base::Format("{0:0.#}", 2.5), "2.5"},
      {base::Format("{0:0.#}", 2.0), "2"},
      {base::Format("{0:0.#}", 2.25), "2.2"},
      {base::Format("{0:0.0#}", 2.0), "2.0"},
      {base::Format("{0:#.##}", 0.5), ".5"},
      {base::Format("{0:00}", 7), "07"},
      {base::Format("{0:00}", 123), "123"},
      {base::Format("{0:0}", -0.4), "0"},
      {base::Format("{0:0}", -1.5), "-2"},
      {base::Format("{0:0%}", 0.256), "26%"},
      {base::Format("{0:#,##0,}", 1234567), "1,235"},
      {base::Format("{0:0;(0)}", -5), "(5)"},
      {base::Format("{0:0;(0)}", 5), "5"},
      {base::Format("{0:0;(0);zero}", 0), "zero"},
      {base::Format("{0:0.0;-0.0;nil}", 0.001), "nil"},
      {base::Format("{0:0;;z}", -3), "-3"},
      {base::Format("{0:'#'0}", 5), "#5"},
      {base::Format("{0:\\#0}", 5), "#5"},
      {base::Format("{0:Score: 0}", 42), "Score: 42"},
      {base::Format("{0:(###) ###-####}", 5551234567LL), "(555) 123-4567"},
      {base::Format("{0:.00}", 1.5), "1.50"},
      {base::Format("{0:x 0 x}", 9), "x 9 x"},
  });
}

TEST(FormatTest, ValueRoundingToZeroTakesTheZeroOrFirstSection) {
  // A negative value is first rounded by the negative section. If that gives zero, the zero itself
  // is printed by the zero section, or by the first one when there is none or it is empty. So -0.3
  // with "0.00;(0)" rounds to 0 under "(0)" and prints "0.00", not "0.30". -0.06 rounds to 0.1
  // under "(0.0)" and keeps its brackets.
  ExpectAll({
      {base::Format("{0:0.0;(0.0)}", -0.001), "0.0"},
      {base::Format("{0:+0.00;-0.00}", -0.001), "+0.00"},
      {base::Format("{0:0;(0.0)}", -0.03), "0"},
      {base::Format("{0:0.00;(0)}", -0.3), "0.00"},
      {base::Format("{0:0;(0);0.00}", -0.3), "0.00"},
      {base::Format("{0:0.0;(0.0)}", -0.06), "(0.1)"},
      {base::Format("{0:0;(0);}", 0), "0"},
      {base::Format("{0:0;(0);}", -0.2), "0"},
      {base::Format("{0:0.0;(0.0)}", -0.0), "0.0"},
  });
}

TEST(FormatTest, ExponentPictures) {
  // The places before the point set how many integer digits the mantissa has: 1234 through
  // "00.0E+0" is 12.3E+2. Rounding can overflow the mantissa, so 9.96 becomes 10.0 and is rescaled
  // to 1.0E+1. E+ always writes the exponent's sign, while E- and a bare E write just a minus. A
  // second exponent, a quoted one and the E of "Eggs" are plain text.
  ExpectAll({
      {base::Format("{0:0.00E+00}", 0.125), "1.25E-01"},
      {base::Format("{0:0.###E+0}", 1234567.891), "1.235E+6"},
      {base::Format("{0:0.###E+0}", 1500.0), "1.5E+3"},
      {base::Format("{0:0.0e-0}", 1234.0), "1.2e3"},
      {base::Format("{0:0.0e-0}", 0.00123), "1.2e-3"},
      {base::Format("{0:0.0e+0}", 0.00123), "1.2e-3"},
      {base::Format("{0:0.0E0}", 123.0), "1.2E2"},
      {base::Format("{0:00.0E+0}", 1234), "12.3E+2"},
      {base::Format("{0:0.0E+0}", 9.96), "1.0E+1"},
      {base::Format("{0:0.00E+00}", 1234567), "1.23E+06"},
      {base::Format("{0:0.0E+000}", 1.5e100), "1.5E+100"},
      {base::Format("{0:0.00E+00}", 0.0), "0.00E+00"},
      {base::Format("{0:0.0E+0}", -1234.0), "-1.2E+3"},
      {base::Format("{0:0E+0;(0E+0)}", -1500), "(2E+3)"},
      {base::Format("{0:0.0E+0 E+00}", 1234), "1.2E+3 E+00"},
      {base::Format("{0:0'E+0'}", 5), "5E+0"},
      {base::Format("{0:0 Eggs}", 5), "5 Eggs"},
      {base::FormatLenient("{0:E+0}", 5), "{0:E+0}"},
  });
}

TEST(FormatTest, OnlyTheFirstPointIsTheDecimalPoint) {
  // A later point is dropped but its places still count as decimals, so "0.0.0" works like "0.00"
  // and turns 1.234 into 1.23.
  ExpectAll({
      {base::Format("{0:0.0.0}", 7), "7.00"},
      {base::Format("{0:0.0.0}", 1.234), "1.23"},
      {base::Format("{0:#.#.#}", 0.5), ".5"},
  });
}

TEST(FormatTest, FaultyItemsStayAsTheyStand) {
  // A fault is confined to its item: "{2} and {0}" keeps the first and still fills the second. An
  // unclosed item must not swallow the next one, so "{0 and {1}" ends in "b". D is refused for a
  // double, and an index too large for 32 bits has to be rejected without wrapping round to a
  // valid one.
  ExpectAll({
      {base::FormatLenient("open {0", 1), "open {0"},
      {base::FormatLenient("{2} and {0}", 1), "{2} and 1"},
      {base::FormatLenient("a } b"), "a } b"},
      {base::FormatLenient("{x}", 1), "{x}"},
      {base::FormatLenient("{}", 1), "{}"},
      {base::FormatLenient("{-1}", 1), "{-1}"},
      {base::FormatLenient("{0:D2}", 1.5), "{0:D2}"},
      {base::FormatLenient("{0:Z}", 1), "{0:Z}"},
      {base::FormatLenient("{0:F101}", 1), "{0:F101}"},
      {base::FormatLenient("{0,}", 1), "{0,}"},
      {base::FormatLenient("{0 and {1}", "a", "b"), "{0 and b"},
      {base::FormatLenient("{99999999999}", 1), "{99999999999}"},
      {base::FormatLenient("{0}{", 1), "1{"},
  });
}

TEST(FormatDeathTest, FaultyFormatAssertsInDebug) {
  // With NDEBUG defined, this macro just runs the statement and expects no death, so the test
  // holds in both kinds of build. Index 1 is faulty because the single argument has index 0.
  EXPECT_DEBUG_DEATH(base::Format("{1}", 1), "faulty format");
  EXPECT_DEBUG_DEATH(base::FormatNumber(1.5, "D2"), "faulty format");
}

TEST(FormatNumberTest, SingleValues) {
  // FormatNumber takes the bare spec, without braces or index. Leaving it out gives the general
  // form, as in 1.5.
  ExpectAll({
      {base::FormatNumber(1234.5, "N1"), "1,234.5"},
      {base::FormatNumber(5, "D3"), "005"},
      {base::FormatNumber(2.5f, "F0"), "2"},
      {base::FormatNumber(1.5), "1.5"},
      {base::FormatNumber(int64_t{-12345}, "#,##0"), "-12,345"},
  });
}

}  // namespace
