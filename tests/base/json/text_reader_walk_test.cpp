// The text reader's own walk over the text: what it takes and what it refuses. A table of texts
// at the edges of JSON with the outcome each must have, and a sweep of damaged texts checked
// against simdjson's document parser: a text the walk passes over whole (a field list that takes
// no key) is accepted exactly when the parser accepts it.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_writer.h"
#include "base/json/nesting.h"
#include "base/json/raw_json.h"
#include "base/json/text_reader.h"

namespace base::json {
namespace {

struct Walked {
  int32_t i = 0;
  uint64_t u = 0;
  float f = 0;
  double d = 0;
  std::string s;
  bool b = false;
  RawJson raw;
  std::vector<int32_t> v;
  std::map<std::string, int32_t> m;
  BASE_JSON_FIELDS(Walked, BASE_JSON_FIELD(i), BASE_JSON_FIELD(u), BASE_JSON_FIELD(f),
                   BASE_JSON_FIELD(d), BASE_JSON_FIELD(s), BASE_JSON_FIELD(b), BASE_JSON_FIELD(raw),
                   BASE_JSON_FIELD(v), BASE_JSON_FIELD(m))
};

// Takes no key of any text: the whole text is passed over.
struct TakesNothing {
  int32_t unused = 0;
  BASE_JSON_FIELDS(TakesNothing, BASE_JSON_FIELD_AS("\x01", unused))
};

// The outcome of a read as one line: the error, or the values read.
std::string Outcome(const std::string& text, ReadMode mode = ReadMode::Strict) {
  Walked walked;
  const JsonStatus status = ReadJsonText(text, walked, mode);
  if (!status) return "error " + status.ToString();
  std::string out;
  WriteJsonText(out, walked);
  return out;
}

// The values of a Walked with `fields` (written as in the text) over the defaults.
std::string With(const std::string& fields) {
  Walked walked;
  if (!ReadJsonText("{" + fields + "}", walked)) return "unreadable " + fields;
  std::string out;
  WriteJsonText(out, walked);
  return out;
}

TEST(TextReaderWalk, TextsAtTheEdgesOfJsonReadAsTheyMust) {
  const std::string invalid = "error invalid JSON text";
  struct Case {
    std::string text;
    std::string outcome;
  };
  const std::vector<Case> cases = {
      // Numbers of a bad shape, read or passed over.
      {R"({"i": 01})", invalid},
      {R"({"d": 1.})", invalid},
      {R"({"d": .5})", invalid},
      {R"({"d": -})", invalid},
      {R"({"d": 1e})", invalid},
      {R"({"d": +1})", invalid},
      {R"({"d": 1.5x})", invalid},
      {R"({"other": 01})", invalid},
      {R"({"other": [1e+]})", invalid},
      {R"({"raw": -01})", invalid},
      // Numbers at their limits.
      {R"({"i": 5000000000})", "error i: value 5000000000 out of range for int32"},
      {R"({"u": -1})", "error u: value -1 out of range for uint64"},
      {R"({"f": 1e39})", "error f: value 1e+39 out of range for float"},
      {R"({"d": 1e400})", invalid},
      {R"({"other": -1e400})", invalid},
      {R"({"d": 1e-400})", With(R"("d": 0)")},
      {R"({"u": 18446744073709551615})", With(R"("u": 18446744073709551615)")},
      {R"({"i": 1.0})", "error i: expected integer, got number"},
      {R"({"i": 1e2})", "error i: expected integer, got number"},
      {R"({"i": -0})", With(R"("i": 0)")},
      // Whole numbers beyond 64 bits: no integer field takes them, a double does.
      {R"({"u": 18446744073709551616})", invalid},
      {R"({"i": -9223372036854775809})", invalid},
      {R"({"s": 123456789012345678901234567890})", invalid},
      {R"({"d": 123456789012345678901234567890})", With(R"("d": 1.2345678901234568e29)")},
      {R"({"other": 123456789012345678901234567890})", With("")},
      // More digits than the plain shortcut takes, still correctly rounded.
      {R"({"d": 0.300000000000050000000000004})", With(R"("d": 0.30000000000005)")},
      {R"({"d": 9007199254740993})", With(R"("d": 9007199254740992)")},
      // Literals.
      {R"({"b": tru})", invalid},
      {R"({"b": truex})", invalid},
      {R"({"i": nul})", invalid},
      {R"({"other": fals})", invalid},
      {R"({"i": true})", "error i: expected integer, got boolean"},
      {R"({"i": null, "s": null})", With("")},
      // Strings: escapes, surrogates, control characters.
      {R"({"s": "\ud83d\ude00"})", With("\"s\": \"\xF0\x9F\x98\x80\"")},
      {R"({"s": "\x"})", invalid},
      {R"({"s": "\u12g4"})", invalid},
      {R"({"s": "\ud800"})", invalid},
      {R"({"s": "\udc00"})", invalid},
      {R"({"s": "\ud800\u0041"})", invalid},
      {R"({"other": "\q"})", invalid},
      {R"({"raw": ["\ud800"]})", invalid},
      {"{\"s\": \"a\x01\"}", invalid},
      {"{\"other\": \"a\tb\"}", invalid},
      {"{\"s\": \"\xff\"}", invalid},
      {"{\"s\": \"\xed\xa0\x80\"}", invalid},
      {"{\"s\": \"\xc3\"}", invalid},
      // Keys: escapes, a key like the expected one, whitespace around the colon.
      {R"({"\u0069": 7})", With(R"("i": 7)")},
      {R"({"ii": 1, "i": 2})", With(R"("i": 2)")},
      {R"({"i" : 3 , "s" :"x"})", With(R"("i": 3, "s": "x")")},
      {R"({"i": 1, "i": 2})", With(R"("i": 2)")},
      {R"({"i\": 1})", invalid},
      // Structure.
      {R"({"i": 1,})", invalid},
      {R"({"i": 1 "s": "x"})", invalid},
      {R"({"i" 1})", invalid},
      {R"({"i":: 1})", invalid},
      {R"({"v": [1, 2})", invalid},
      {R"({"v": [1,, 2]})", invalid},
      {R"({"other": {"a": 1})", invalid},
      {R"({"s": "x)", invalid},
      {R"({"i": 1}x)", invalid},
      {R"({"i": 1} {})", invalid},
      {"{\"i\": 1}\n\t \r", With(R"("i": 1)")},
      {"{\"i\":\f1}", invalid},
      {"{\"i\":\xc2\xa0"
       "1}",
       invalid},
      {std::string("{\"i\": 1}\0", 9), invalid},
      {std::string("{\"s\": \"a\0b\"}", 12), invalid},
      {"", "error empty JSON text"},
      {" ", invalid},
      // The top level.
      {"42", "error expected object, got number"},
      {"18446744073709551616", "error expected object, got number"},
      {"-1.5e3", "error expected object, got number"},
      {R"("s")", "error expected object, got string"},
      {"[]", "error expected object, got array"},
      {"tru", invalid},
      {"1 2", invalid},
      // A raw value is the text as it stands, without the whitespace after it.
      {R"({"raw": [1, {"a": "}"}] , "i": 1})", With(R"("raw": [1, {"a": "}"}], "i": 1)")},
      {R"({"raw": "x"  })", With(R"("raw": "x")")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Outcome(c.text), c.outcome);
  }
}

TEST(TextReaderWalk, ValuesAreReadExactly) {
  Walked walked;
  ASSERT_TRUE(ReadJsonText(R"({"s": "\u00e9\n\t\"\\\/\b\f\r\u0000.", "m": {"\u0061\"b": 1},)"
                           R"( "u": 18446744073709551615, "d": 0.300000000000050000000000004})",
                           walked));
  EXPECT_EQ(walked.s, std::string("\xc3\xa9\n\t\"\\/\b\f\r\0.", 12));
  EXPECT_EQ(walked.m, (std::map<std::string, int32_t>{{"a\"b", 1}}));
  EXPECT_EQ(walked.u, UINT64_MAX);
  EXPECT_EQ(walked.d, 0.30000000000005);
  for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{
           {"9007199254740993", 9007199254740992.0},
           {"123456789012345678901234567890", 1.2345678901234568e29},
           {"-1e-400", -0.0},
           {"2.2250738585072011e-308", 2.2250738585072011e-308},
           {"1.7976931348623157e308", 1.7976931348623157e308}}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(ReadJsonText(R"({"d": )" + text + "}", walked).Ok());
    EXPECT_EQ(walked.d, value);
  }
}

TEST(TextReaderWalk, TheLenientModePassesOverWrongTypesButNeverTextThatIsNotJson) {
  EXPECT_EQ(Outcome(R"({"i": "x", "v": [1, "two", 3], "m": {"a": [], "b": 2}, "s": "kept"})",
                    ReadMode::Lenient),
            With(R"("v": [1, 3], "m": {"b": 2}, "s": "kept")"));
  EXPECT_EQ(Outcome(R"({"i": 5000000000, "s": "kept"})", ReadMode::Lenient),
            With(R"("s": "kept")"));
  // A value passed over for its type is still checked for being JSON.
  for (const char* text : {R"({"i": tru})", R"({"i": "\q"})", R"({"i": [1,]})", R"({"i": {"a"}})",
                           R"({"v": [[1, 2], 01]})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Outcome(text, ReadMode::Lenient), "error invalid JSON text");
  }
}

TEST(TextReaderWalk, NestingDeeperThanTheLimitIsRefusedWhereverItIs) {
  const auto nested = [](int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
  };
  const std::string tooDeep = "error nesting deeper than 256 levels";
  // The object itself is one level: a value inside it may open 255 more.
  EXPECT_EQ(Outcome(R"({"other": )" + nested(kMaxDepth - 1) + "}"), With(""));
  EXPECT_EQ(Outcome(R"({"other": )" + nested(kMaxDepth) + "}"), tooDeep);
  EXPECT_EQ(Outcome(R"({"raw": )" + nested(kMaxDepth) + "}"), tooDeep);
  // Passed over for its type in the lenient mode: refused all the same.
  EXPECT_EQ(Outcome(R"({"i": )" + nested(kMaxDepth) + "}", ReadMode::Lenient), tooDeep);
  EXPECT_EQ(Outcome(R"({"i": )" + nested(5000) + "}", ReadMode::Lenient), tooDeep);
}

// Damaged copies of a few texts of the shapes replies have.
std::vector<std::string> Damaged() {
  const std::vector<std::string> seeds = {
      R"({"units":[{"unitId":"1040","level":1,"xp":13.5,"stats":[52.5,47.25,-3],"owned":true},)"
      R"({"unitId":"1041","level":-2,"xp":0,"stats":[],"owned":false,"note":null}],"count":2})",
      R"({"data":"{\"gachaId\":\"box\",\"n\":[1,2]}","name":"caf\u00e9 \ud83d\ude00","e":1e-7,)"
      R"("big":18446744073709551615,"neg":-9223372036854775808,"tab":"a\tb","slash":"\/"})",
      "{\n  \"a\" : [ 1 , 2.5E+3 , \"x\" ] ,\n  \"b\" : { \"c\" : { } , \"d\" : [ ] }\r\n}\t",
      R"([{"k":"v"},[0,-0,0.0,-0.5e-3],"\u0041\\",true,false,null,{"":""}])",
  };
  const std::string bytes = "\"\\{}[],:0123456789eE.+-tfnu \t\n\r\x01\x1f\x7f\x80\xc3\xff/ax";
  const std::vector<std::string> tokens = {"true", "false", "null",    "1e400", "-0",          "01",
                                           "1.",   "\"\\u", "\\ud800", "\\q",   "[",           "]",
                                           "{",    "}",     ",",       ":",     "\xe2\x82\xac"};
  std::mt19937 random(20261228);
  const auto pick = [&random](std::size_t n) {
    return static_cast<std::size_t>(random() % static_cast<uint32_t>(n));
  };
  std::vector<std::string> texts;
  for (const std::string& seed : seeds) {
    texts.push_back(seed);
    for (int n = 0; n < 2500; ++n) {
      std::string text = seed;
      // One to three changes each.
      for (std::size_t changes = 1 + pick(3); changes > 0 && !text.empty(); --changes) {
        const std::size_t at = pick(text.size());
        switch (pick(5)) {
          case 0:
            text[at] = bytes[pick(bytes.size())];
            break;
          case 1:
            text.erase(at, 1);
            break;
          case 2:
            text.insert(at, 1, text[at]);
            break;
          case 3:
            std::swap(text[at], text[pick(text.size())]);
            break;
          default:
            text.insert(at, tokens[pick(tokens.size())]);
            break;
        }
      }
      texts.push_back(std::move(text));
    }
  }
  return texts;
}

// Whether `text` holds a run of more than 19 digits: a whole number beyond 64 bits, which the
// document parser refuses and the walk passes over as a number.
bool HasLongDigitRun(const std::string& text) {
  std::size_t run = 0;
  for (const char c : text) {
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    if (run > 19) return true;
  }
  return false;
}

TEST(TextReaderWalk, ADamagedTextIsAcceptedExactlyWhenTheDocumentParserAcceptsIt) {
  simdjson::dom::parser parser;
  std::size_t accepted = 0;
  std::size_t compared = 0;
  for (const std::string& text : Damaged()) {
    if (HasLongDigitRun(text)) continue;
    // An array at the top is passed over element by element.
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    TakesNothing nothing;
    std::vector<RawJson> elements;
    const JsonStatus status = first != std::string::npos && text[first] == '['
                                  ? ReadJsonText(text, elements)
                                  : ReadJsonText(text, nothing);
    // A top-level scalar is named only when it is JSON.
    const bool walkAccepts =
        status.Ok() || status.Error().message.rfind("expected object, got", 0) == 0;
    simdjson::dom::element root;
    const bool parserAccepts = parser.parse(text).get(root) == simdjson::SUCCESS;
    ++compared;
    accepted += walkAccepts ? 1 : 0;
    ASSERT_EQ(walkAccepts, parserAccepts) << text << "\n" << status.ToString();
    // The generic record reads what the walk accepts, and refuses the rest.
    if (parserAccepts && root.is_object()) {
      std::map<std::string, RawJson> generic;
      EXPECT_TRUE(ReadJsonText(text, generic).Ok()) << text;
    }
  }
  // The damage leaves a fair share of the texts readable, so both ways are exercised.
  EXPECT_GT(accepted, compared / 20);
  EXPECT_LT(accepted, compared / 2);
}

}  // namespace
}  // namespace base::json
