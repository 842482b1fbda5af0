// The text reader's shortcuts: keys matched as they stand in the text through a table that learns
// the writer's key order, plain numbers and strings without escapes read straight from the text.
// Each must give what the full path gives (the document reader is the reference), whatever order
// the keys come in and wherever a string or a number ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/text_reader.h"
#include "base/json/value_reader.h"

namespace base::json {
namespace {

// Keys that differ only past their eighth byte, keys of eight bytes and fewer, a key that is the
// start of another: the cases where a quick compare of the first bytes could take the wrong field.
struct Slots {
  int32_t slotIndexA = 0;
  int32_t slotIndexB = 0;
  int32_t slotIdx8 = 0;
  int32_t ab = 0;
  int32_t abc = 0;
  int32_t a = 0;
  std::string label;
  BASE_JSON_FIELDS(Slots, BASE_JSON_FIELD(slotIndexA), BASE_JSON_FIELD(slotIndexB),
                   BASE_JSON_FIELD(slotIdx8), BASE_JSON_FIELD(ab), BASE_JSON_FIELD(abc),
                   BASE_JSON_FIELD(a), BASE_JSON_FIELD(label))
};

struct SlotList {
  std::vector<Slots> items;
  BASE_JSON_FIELDS(SlotList, BASE_JSON_FIELD(items))
};

void ExpectSameAsDocument(const std::string& text) {
  SlotList fromText;
  const JsonStatus status = ReadJsonText(text, fromText);
  ASSERT_TRUE(status.Ok()) << status.ToString();
  SlotList fromDocument;
  ASSERT_TRUE(ReadJsonDocument(nlohmann::json::parse(text), fromDocument).Ok());
  ASSERT_EQ(fromText.items.size(), fromDocument.items.size());
  for (std::size_t i = 0; i < fromText.items.size(); ++i) {
    const Slots& t = fromText.items[i];
    const Slots& d = fromDocument.items[i];
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(t.slotIndexA, d.slotIndexA);
    EXPECT_EQ(t.slotIndexB, d.slotIndexB);
    EXPECT_EQ(t.slotIdx8, d.slotIdx8);
    EXPECT_EQ(t.ab, d.ab);
    EXPECT_EQ(t.abc, d.abc);
    EXPECT_EQ(t.a, d.a);
    EXPECT_EQ(t.label, d.label);
  }
}

TEST(JsonTextReaderKeyOrder, AnyOrderAndAChangeOfOrderLandInTheRightFields) {
  // Sorted keys (a writer that sorts), then declared order, then one that differs from both in
  // every object: the order learned from one object must never decide the next one's fields.
  ExpectSameAsDocument(R"({"items": [
    {"a": 1, "ab": 2, "abc": 3, "label": "s", "slotIdx8": 4, "slotIndexA": 5, "slotIndexB": 6},
    {"a": 11, "ab": 12, "abc": 13, "label": "t", "slotIdx8": 14, "slotIndexA": 15, "slotIndexB": 16},
    {"slotIndexA": 21, "slotIndexB": 22, "slotIdx8": 23, "ab": 24, "abc": 25, "a": 26, "label": "u"},
    {"slotIndexB": 31, "slotIndexA": 32, "abc": 33, "ab": 34, "a": 35},
    {"slotIndexB": 41, "other": [1, {"ab": 9}], "slotIndexA": 42, "abc": 43},
    {"abc": 51, "slotIndexA": 52, "ab": 53, "slotIndexA": 54},
    {"slotIndexC": 61, "slotIndex": 62, "slotIndexAB": 63, "abcd": 64, "": 65, "b": 66},
    {"a": 71, "ab": 72, "abc": 73, "label": "v", "slotIdx8": 74, "slotIndexA": 75, "slotIndexB": 76}
  ]})");
}

TEST(JsonTextReaderKeyOrder, EscapedKeysStillMatchOnceTheOrderIsLearned) {
  ExpectSameAsDocument(R"({"items": [
    {"slotIndexA": 1, "slotIndexB": 2, "slotIdx8": 3, "ab": 4, "abc": 5, "a": 6},
    {"slotIndexA": 1, "slot\u0049ndexB": 7, "slotIdx\u0038": 8, "\u0061b": 9, "abc": 10, "a": 11},
    {"slotIndexA": 12, "slotIndexB": 13, "slotIdx8": 14, "ab": 15, "abc": 16, "a": 17}
  ]})");
}

// Strings ending at every place in and around the eight bytes looked at per step, with escapes
// before, at and after those places.
TEST(JsonTextReaderStrings, EveryLengthAndEscapeReadsAsTheDocumentReadsIt) {
  std::vector<std::string> labels;
  for (int length = 0; length <= 20; ++length) {
    labels.push_back(std::string(static_cast<std::size_t>(length), 'x'));
    if (length > 0) {
      std::string escaped(static_cast<std::size_t>(length), 'y');
      escaped[static_cast<std::size_t>(length - 1)] = '"';  // written as \" at the end
      labels.push_back(escaped);
      std::string backslash(static_cast<std::size_t>(length), 'z');
      backslash[0] = '\\';
      labels.push_back(backslash);
    }
  }
  labels.push_back("caf\xC3\xA9 \xF0\x9F\x98\x80 and a tab\t and a newline\n");
  nlohmann::json items = nlohmann::json::array();
  for (const std::string& label : labels) items.push_back({{"label", label}, {"ab", 1}});
  const std::string text = nlohmann::json{{"items", items}}.dump();
  ExpectSameAsDocument(text);
  SlotList read;
  ASSERT_TRUE(ReadJsonText(text, read).Ok());
  ASSERT_EQ(read.items.size(), labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(read.items[i].label, labels[i]);
}

struct Numbers {
  double d = 0.0;
  float f = 0.0f;
  int64_t i = 0;
  BASE_JSON_FIELDS(Numbers, BASE_JSON_FIELD(d), BASE_JSON_FIELD(f), BASE_JSON_FIELD(i))
};

// Plain decimals are read from the text; each must be the double a correctly rounding parser
// gives (a decimal built by multiplying by 0.1 would be off in the last bit).
TEST(JsonTextReaderNumbers, PlainDecimalsAreCorrectlyRounded) {
  const char* const decimals[] = {"0",
                                  "-0",
                                  "7",
                                  "0.1",
                                  "0.3",
                                  "-2.675",
                                  "52.5",
                                  "63.75",
                                  "1.0",
                                  "0.000000000000001",
                                  "123456789012345",
                                  "12345678.9012345",
                                  "1234567890123456",  // 16 digits: the full parser's
                                  "0.1234567890123456789",
                                  "9007199254740993",
                                  "1.5e2",
                                  "-1E-3",
                                  "3.4028234663852886e38"};
  for (const char* number : decimals) {
    SCOPED_TRACE(number);
    const std::string text = std::string(R"({"d": )") + number + R"(, "f": )" + number + " }";
    Numbers read;
    const JsonStatus status = ReadJsonText(text, read);
    ASSERT_TRUE(status.Ok()) << status.ToString();
    const double expected = std::strtod(number, nullptr);
    EXPECT_EQ(read.d, expected);
    EXPECT_EQ(std::signbit(read.d), std::signbit(expected));
    EXPECT_EQ(read.f, static_cast<float>(expected));
  }
}

// Digit runs are found and valued a word at a time: every length of the whole part and of the
// fraction around the word's eight bytes, with each byte that may end a number after it and the
// digits that make the most of each position, reads as strtod reads it; a leading zero is refused.
TEST(JsonTextReaderNumbers, EveryDigitRunLengthReadsAsStrtod) {
  const std::string digitSets[] = {"987654321098765432109876543210987654",
                                   "100000000000000001000000000000000001",
                                   "999999999999999999999999999999999999"};
  const char* const endings[] = {",", "}", " }", "\n}", "\r}", "\t}"};
  for (const std::string& digits : digitSets) {
    for (std::size_t whole = 1; whole <= 17; ++whole) {
      for (std::size_t fraction = 0; fraction <= 17; ++fraction) {
        for (const bool negative : {false, true}) {
          std::string number = negative ? "-" : "";
          number += digits.substr(0, whole);
          if (fraction > 0) number += "." + digits.substr(whole, fraction);
          const char* ending = endings[(whole + fraction) % std::size(endings)];
          const std::string text = std::string(R"({"d":)") + number + ending +
                                   (std::string(ending).back() == '}' ? "" : R"("i":1})");
          SCOPED_TRACE(text);
          Numbers read;
          const JsonStatus status = ReadJsonText(text, read);
          ASSERT_TRUE(status.Ok()) << status.ToString();
          const double expected = std::strtod(number.c_str(), nullptr);
          EXPECT_EQ(read.d, expected);
          if (fraction == 0 && whole <= 18) {
            Numbers integer;
            ASSERT_TRUE(ReadJsonText(R"({"i":)" + number + "}", integer).Ok());
            EXPECT_EQ(integer.i, std::strtoll(number.c_str(), nullptr, 10));
          }
        }
      }
    }
  }
  // A zero before more digits is not JSON at any length; a zero whole part before a fraction is.
  for (const char* text : {R"({"d":00})", R"({"d":0123456})", R"({"d":012345678})",
                           R"({"d":-05.5})", R"({"d":00.5})"}) {
    SCOPED_TRACE(text);
    Numbers read;
    EXPECT_EQ(ReadJsonText(text, read).ToString(), "invalid JSON text");
  }
  for (const char* text : {R"({"d":0.0000001})", R"({"d":-0.1234567})", R"({"d":0.12345678})"}) {
    SCOPED_TRACE(text);
    Numbers read;
    ASSERT_TRUE(ReadJsonText(text, read).Ok());
    EXPECT_EQ(read.d, std::strtod(std::string(text).substr(5).c_str(), nullptr));
  }
}

TEST(JsonTextReaderNumbers, IntegersAndWhatFollowsThem) {
  struct Case {
    const char* text;
    int64_t value;
  };
  const Case cases[] = {
      {R"({"i": 0})", 0},
      {R"({"i": -0})", 0},
      {R"({"i": 42 })", 42},
      {"{\"i\":\n-17\n,\"d\":1}", -17},
      {"{\"i\":\t999999999999999\t}", 999999999999999},
      {R"({"i": 9223372036854775807})", 9223372036854775807},
      {R"({"i": -9223372036854775808})", std::numeric_limits<int64_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Numbers read;
    const JsonStatus status = ReadJsonText(c.text, read);
    ASSERT_TRUE(status.Ok()) << status.ToString();
    EXPECT_EQ(read.i, c.value);
  }
}

// Text a plain number's shortcut might take but is not JSON, or not an integer, is refused as
// the full parser refuses it.
TEST(JsonTextReaderNumbers, MalformedNumbersAreRefusedAsBefore) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"d": 01})", "invalid JSON text"},
      {R"({"d": 1.})", "invalid JSON text"},
      {R"({"d": .5})", "invalid JSON text"},
      {R"({"d": -})", "invalid JSON text"},
      {R"({"d": -a})", "invalid JSON text"},
      {R"({"d": 1 2})", "invalid JSON text"},
      {R"({"i": 1.0})", "i: expected integer, got number"},
      {R"({"i": 00})", "invalid JSON text"},
      {R"({"f": 1.5x})", "invalid JSON text"},
      {R"({"f": nul})", "invalid JSON text"},
      {R"({"d": 2, "i": n})", "invalid JSON text"},
      {R"({"f": 4e38})", "f: value 4e+38 out of range for float"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Numbers read;
    read.i = 5;
    Numbers kept = read;
    const JsonStatus status = ReadJsonText(c.text, read);
    ASSERT_FALSE(status.Ok());
    EXPECT_EQ(status.ToString(), c.error);
    EXPECT_EQ(read.i, kept.i);
  }
}

}  // namespace
}  // namespace base::json
