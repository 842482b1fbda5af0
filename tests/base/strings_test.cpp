/*
 * Pins down the edge cases of the string helpers: empty input, empty separators, overlapping
 * matches, bytes outside ASCII and numbers at the limits of their type. The helpers are called
 * directly with literals and share no state. The parsers report refusal as an empty optional, so
 * their tables hold the expected optional beside each text and compare the two whole.
 */
#include "base/strings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Parts = std::vector<std::string>;

TEST(StringsTest, SplitAndJoin) {
  EXPECT_EQ(base::Split("a,b,,c", ','), (Parts{"a", "b", "", "c"}));
  EXPECT_EQ(base::Split("a,b,,c", ',', true), (Parts{"a", "b", "c"}));
  // Empty text still has one part, the empty one; only skipping empty parts gives an empty list.
  EXPECT_EQ(base::Split("", ','), (Parts{""}));
  EXPECT_EQ(base::Split("", ',', true), (Parts{}));
  EXPECT_EQ(base::Split(",", ','), (Parts{"", ""}));
  EXPECT_EQ(base::Split("a::b:c", "::"), (Parts{"a", "b:c"}));
  // An empty separator matches nowhere, so the text comes back as a single part.
  EXPECT_EQ(base::Split("abc", ""), (Parts{"abc"}));
  EXPECT_EQ(base::Join(Parts{"a", "", "c"}, ", "), "a, , c");
  EXPECT_EQ(base::Join(Parts{}, ","), "");
  EXPECT_EQ(base::Join(std::vector<std::string_view>{"x"}, ","), "x");
}

TEST(StringsTest, TrimCaseAndSearch) {
  EXPECT_EQ(base::Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(base::TrimStart("  x "), "x ");
  EXPECT_EQ(base::TrimEnd("  x "), "  x");
  EXPECT_EQ(base::Trim("   "), "");
  EXPECT_TRUE(base::IsBlank(" \n"));
  EXPECT_FALSE(base::IsBlank(" a"));
  // The last two bytes are a capital letter in UTF-8; lowering it would change the second byte to
  // A9.
  EXPECT_EQ(base::ToLowerAscii("MiXeD \xC3\x89"), "mixed \xC3\x89");  // non-ASCII untouched
  EXPECT_EQ(base::ToUpperAscii("abc1"), "ABC1");
  EXPECT_TRUE(base::EqualsIgnoreCaseAscii("Gacha", "gACHA"));
  EXPECT_FALSE(base::EqualsIgnoreCaseAscii("Gacha", "Gach"));
  EXPECT_TRUE(base::StartsWith("home_screen", "home"));
  EXPECT_TRUE(base::EndsWith("home_screen", "screen"));
  EXPECT_TRUE(base::Contains("home_screen", "e_s"));
  // Matches are taken from the left without overlap: the first two letters become b and the third
  // is left over.
  EXPECT_EQ(base::ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(base::ReplaceAll("{n} of {n}", "{n}", "3"), "3 of 3");
  EXPECT_EQ(base::ReplaceAll("abc", "", "x"), "abc");
  // Eleven bytes but seven code points: the accented letter takes two bytes and the emoji four.
  EXPECT_EQ(base::CodePointCount("h\xC3\xA9llo \xF0\x9F\x98\x80"), 7u);
}

TEST(StringsTest, ParseWholeNumbersOnly) {
  struct IntCase {
    const char* text;
    std::optional<int64_t> value;
  };
  // One leading sign is allowed, but no spaces, second sign or trailing text. The last two rows
  // sit on either side of the int64 maximum.
  const IntCase ints[] = {
      {"42", 42},
      {"-7", -7},
      {"+5", 5},
      {"0", 0},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1.5", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"0x10", std::nullopt},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
  };
  for (const IntCase& c : ints) EXPECT_EQ(base::ParseInt64(c.text), c.value) << c.text;
  EXPECT_EQ(base::ParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(base::ParseInt32("2147483648"), std::nullopt);

  struct DoubleCase {
    const char* text;
    std::optional<double> value;
  };
  // Overflow to infinity counts as a refusal, just as the words for infinity and not-a-number do.
  const DoubleCase doubles[] = {
      {"1.5", 1.5},
      {"-2", -2.0},
      {"1e3", 1000.0},
      {".5", 0.5},
      {"+0.25", 0.25},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e400", std::nullopt},
      {"1.5x", std::nullopt},
      {"", std::nullopt},
      {"0x1p3", std::nullopt},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(base::ParseDouble(c.text), c.value) << c.text;
}

}  // namespace
