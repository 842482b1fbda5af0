// Field lists read from text and from documents, written as text, documents and the log form.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_writer.h"
#include "base/json/text_reader.h"
#include "base/json/value_reader.h"

namespace base::json {
namespace {

// Reads JSON into small structs whose field lists tie members to keys, then checks the values, the
// exact error string or the exact text written back. Body is the hub: kFull fills it in the
// reading test and again in the writer and log tests, so one sample runs through both directions.
// A table of BadCase rows drives a single parameterised test for refused input, which also puts
// the same input through the document reader where it parses. Each test builds its own objects, so
// the tests may run in any order.
enum class Kind : int32_t { Zero = 0, One = 1 };

struct Amount {
  int32_t Value = 0;
  BASE_JSON_FIELDS(Amount, BASE_JSON_FIELD(Value))
};

struct Head {
  std::string version;
  BASE_JSON_FIELDS(Head, BASE_JSON_FIELD(version))
};

struct Body : Head {
  bool flag = false;
  // The default is deliberately not zero: after a null or absent key the test expects 7, which
  // could not be told from a written zero if the default were 0.
  int32_t count = 7;
  uint32_t seed = 0;
  int64_t millis = 0;
  float ratio = 0.0f;
  double exact = 0.0;
  std::string name = "default";
  // Kind has no JsonEnumCount overload, unlike Speed further down, so a number outside its
  // enumerators is accepted: kFull gives 9 and 9 is kept.
  Kind kind{};
  Amount single;
  std::vector<Amount> amounts;
  std::vector<std::vector<int32_t>> grid;
  std::map<std::string, Amount> byId;
  std::optional<int32_t> maybe;
  std::string token_;

  // Naming Head puts the inherited version ahead of these fields in the output. The order of this
  // list is the order of the written keys, so moving an entry changes the expected strings in the
  // writer and log tests. The last entry maps token_ to the key "token"; ToJsonText writes it
  // while ToText leaves it out.
  BASE_JSON_FIELDS_DERIVED(Body, Head, BASE_JSON_FIELD(flag), BASE_JSON_FIELD(count),
                           BASE_JSON_FIELD(seed), BASE_JSON_FIELD(millis), BASE_JSON_FIELD(ratio),
                           BASE_JSON_FIELD(exact), BASE_JSON_FIELD(name), BASE_JSON_FIELD(kind),
                           BASE_JSON_FIELD(single), BASE_JSON_FIELD(amounts), BASE_JSON_FIELD(grid),
                           BASE_JSON_FIELD(byId), BASE_JSON_FIELD(maybe),
                           BASE_JSON_SECRET_FIELD_AS("token", token_))
};

// A raw literal, so the backslash escapes reach the reader undecoded. The values sit at awkward
// places: seed is the largest uint32 and would not fit an int32, millis needs 64 bits, and
// "unknown" matches no field, so its nested arrays, objects and 1e99 have to be skipped without
// disturbing the rest.
const char* const kFull = R"({"version": "1.2", "flag": true, "count": -3, "seed": 4294967295,
  "millis": -1700000000123, "ratio": 0.1, "exact": 0.1, "name": "A \"q\" \u00e9 \ud83d\ude00",
  "kind": 9, "single": {"Value": 4}, "amounts": [{"Value": 1}, null, {"Value": 3}],
  "grid": [[1, 2], [], [3]], "byId": {"a": {"Value": 5}, "b\n": null}, "maybe": 12,
  "token": "s3cret", "unknown": {"deep": [1, {"x": [true, null, "y"]}], "n": 1e99}})";

TEST(JsonTextReader, ReadsEveryKindOfFieldStraightFromText) {
  Body body;
  const JsonStatus status = ReadJsonText(kFull, body);
  ASSERT_TRUE(status.Ok()) << status.ToString();
  EXPECT_EQ(body.version, "1.2");
  EXPECT_TRUE(body.flag);
  EXPECT_EQ(body.count, -3);
  EXPECT_EQ(body.seed, 4294967295u);
  EXPECT_EQ(body.millis, -1700000000123);
  // Exact comparison on purpose: 0.1f and 0.1 are different values, so each member must hold the
  // nearest value of its own type.
  EXPECT_EQ(body.ratio, 0.1f);
  EXPECT_EQ(body.exact, 0.1);
  EXPECT_EQ(body.name, "A \"q\" \xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(static_cast<int32_t>(body.kind), 9);  // a value the enumeration does not name
  EXPECT_EQ(body.single.Value, 4);
  ASSERT_EQ(body.amounts.size(), 3u);
  EXPECT_EQ(body.amounts[1].Value, 0);  // null element: the default
  EXPECT_EQ(body.amounts[2].Value, 3);
  EXPECT_EQ(body.grid, (std::vector<std::vector<int32_t>>{{1, 2}, {}, {3}}));
  ASSERT_EQ(body.byId.size(), 2u);
  EXPECT_EQ(body.byId.at("a").Value, 5);
  // The key is unescaped before it enters the map, so the lookup uses a real newline. Its null
  // value still makes an entry, holding a default Amount.
  EXPECT_EQ(body.byId.at("b\n").Value, 0);
  EXPECT_EQ(body.maybe, 12);
  EXPECT_EQ(body.token_, "s3cret");
}

TEST(JsonTextReader, AbsentNullAndRepeatedKeys) {
  Body body;
  ASSERT_TRUE(ReadJsonText(R"({"count": null, "name": null, "amounts": [{"Value": 1}],
                               "amounts": [{"Value": 2}], "single": {"Value": 1, "Value": 3}})",
                           body)
                  .Ok());
  EXPECT_EQ(body.count, 7);
  EXPECT_EQ(body.name, "default");
  ASSERT_EQ(body.amounts.size(), 1u);  // the later key replaces, never appends
  EXPECT_EQ(body.amounts[0].Value, 2);
  EXPECT_EQ(body.single.Value, 3);
  EXPECT_FALSE(body.maybe.has_value());
}

TEST(JsonTextReader, EscapedKeysMatchTheirDeclaredNames) {
  Body body;
  // The escapes 006f and 006d stand for "o" and "m", so the keys are "count" and "name" once
  // decoded. Comparing the undecoded text with the field names would miss both and leave the
  // defaults.
  ASSERT_TRUE(ReadJsonText(R"({"c\u006funt": 5, "na\u006de": "x"})", body).Ok());
  EXPECT_EQ(body.count, 5);
  EXPECT_EQ(body.name, "x");
}

struct BadCase {
  std::string json;
  std::string error;
  // GoogleTest finds this by argument-dependent lookup and prints the JSON of a failing row;
  // without it the parameter would be shown as raw bytes.
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.json; }
};

class JsonTextReaderErrors : public testing::TestWithParam<BadCase> {};

TEST_P(JsonTextReaderErrors, GiveTheKeyPathAndKeepTheTarget) {
  Body body;
  // Several rows hold a valid "name": "x" ahead of the fault. If fields were stored in the target
  // while reading, "kept" would be gone by the time the error is found.
  body.name = "kept";
  const JsonStatus status = ReadJsonText(GetParam().json, body);
  ASSERT_FALSE(status.Ok());
  EXPECT_EQ(status.ToString(), GetParam().error);
  EXPECT_EQ(body.name, "kept");
  // A document holding the same value gives the same answer, where it is JSON at all.
  const nlohmann::json document = nlohmann::json::parse(GetParam().json, nullptr, false);
  // The false argument makes the parse return a discarded value instead of throwing, so rows that
  // are not JSON skip the comparison. Rows expecting the nesting error skip it too, while the
  // 300-level grid row takes part because its expected error is a type mismatch.
  if (!document.is_discarded() && GetParam().error.find("nesting") == std::string::npos) {
    Body fromDocument;
    EXPECT_EQ(ReadJsonDocument(document, fromDocument).ToString(), GetParam().error);
  }
}

// Nested(2, "1") gives [[1]]. The depth must not be negative, since it is converted to an unsigned
// length.
std::string Nested(int depth, const std::string& inner) {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Error paths join keys with dots and put array positions in brackets, counted from zero: in [[1],
// [2, "3"]] the string is grid[1][1]. A key containing a dot is copied as it is, hence
// byId.k.1.Value. In the nesting rows the outer object counts as a level, so 256 arrays make 257
// and are refused. The 300-level grid fails earlier, at its fourth level, where an integer was
// due.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonTextReaderErrors,
    testing::Values(
        BadCase{R"({"count": "3"})", "count: expected integer, got string"},
        BadCase{R"({"count": 2.5})", "count: expected integer, got number"},
        BadCase{R"({"count": 1e2})", "count: expected integer, got number"},
        BadCase{R"({"count": 2147483648})", "count: value 2147483648 out of range for int32"},
        BadCase{R"({"count": -2147483649})", "count: value -2147483649 out of range for int32"},
        BadCase{R"({"seed": -1})", "seed: value -1 out of range for uint32"},
        BadCase{R"({"millis": 9223372036854775808})",
                "millis: value 9223372036854775808 out of range for int64"},
        BadCase{R"({"ratio": 1e300})", "ratio: value 1e+300 out of range for float"},
        BadCase{R"({"ratio": true})", "ratio: expected number, got boolean"},
        BadCase{R"({"flag": 0})", "flag: expected boolean, got integer"},
        BadCase{R"({"name": ["x"]})", "name: expected string, got array"},
        BadCase{R"({"version": {}})", "version: expected string, got object"},
        BadCase{R"({"single": []})", "single: expected object, got array"},
        BadCase{R"({"amounts": [{"Value": 1}, {"Value": false}]})",
                "amounts[1].Value: expected integer, got boolean"},
        BadCase{R"({"grid": [[1], [2, "3"]]})", "grid[1][1]: expected integer, got string"},
        BadCase{R"({"byId": {"k.1": {"Value": "v"}}})",
                "byId.k.1.Value: expected integer, got string"},
        BadCase{R"({"maybe": "1"})", "maybe: expected integer, got string"},
        BadCase{R"([])", "expected object, got array"},
        BadCase{R"("text")", "expected object, got string"},
        BadCase{R"(null)", "expected object, got null"},
        // Not JSON: nothing of it is taken, whatever was read before the fault.
        BadCase{"", "empty JSON text"}, BadCase{R"({"name": "x", "count": )", "invalid JSON text"},
        BadCase{R"({"name": "x")", "invalid JSON text"},
        BadCase{R"({"name": "x"} {"name": "y"})", "invalid JSON text"},
        BadCase{R"({"name": "x"} ])", "invalid JSON text"},
        BadCase{R"({"name": "x"} garbage)", "invalid JSON text"},
        BadCase{"{\"name\": \"bad\xff\"}", "invalid JSON text"},
        BadCase{"{\"name\": \"\xc3\"}", "invalid JSON text"},
        BadCase{R"({"name": "lone \ud800"})", "invalid JSON text"},
        BadCase{R"({"flag": tru})", "invalid JSON text"},
        BadCase{R"({"count": 12abc})", "invalid JSON text"},
        BadCase{R"({"name": "x",})", "invalid JSON text"},
        BadCase{R"({"name)", "invalid JSON text"}, BadCase{R"({"name": "x)", "invalid JSON text"},
        BadCase{R"({"unknown": tru})", "invalid JSON text"},
        BadCase{R"({"unknown": [1, nul]})", "invalid JSON text"},
        BadCase{R"({"unknown": {"a": 1.2.3}})", "invalid JSON text"},
        // Nesting beyond the limit is refused wherever it is, declared or skipped.
        BadCase{"{\"unknown\": " + Nested(256, "1") + "}", "nesting deeper than 256 levels"},
        BadCase{"{\"grid\": [" + Nested(300, "") + "]}", "grid[0][0]: expected integer, got array"},
        BadCase{"{\"unknown\": " + Nested(100000, "") + "}", "nesting deeper than 256 levels"}));

TEST(JsonTextReader, NestingUpToTheLimitIsRead) {
  Body body;
  // The top object is the first level, so 255 more fit.
  EXPECT_TRUE(ReadJsonText("{\"unknown\": " + Nested(255, "1") + "}", body).Ok());
}

TEST(JsonTextReader, ReadsWithinAReadAndAfterAFailedRead) {
  // A second text read while the first one's buffers are in use, and big texts after small.
  Body first;
  // The failing read comes first so that the large read after it also shows nothing is left over
  // from an abandoned one.
  ASSERT_FALSE(ReadJsonText(R"({"count": "x"})", first).Ok());
  std::string big = R"({"amounts": [)";
  // The comma goes before each element but the first, as JSON allows no trailing one. The
  // std::string wrapper is needed because two character pointers cannot be added.
  for (int i = 0; i < 20000; ++i) big += (i ? "," : "") + std::string(R"({"Value": 1})");
  big += "]}";
  ASSERT_TRUE(ReadJsonText(big, first).Ok());
  EXPECT_EQ(first.amounts.size(), 20000u);
  JsonResult<Amount> small = ParseJsonText<Amount>(R"({"Value": 8})");
  ASSERT_TRUE(small.Ok());
  EXPECT_EQ(small->Value, 8);
  // The text need not end where its buffer ends.
  const std::string padded = R"({"Value": 9}xxxxxxxx)";
  // {"Value": 9} is exactly 12 characters, so the view stops right before the x's. A reader that
  // looked past the view's end would meet them and call the text invalid. The named string keeps
  // the viewed characters alive during the call.
  JsonResult<Amount> view = ParseJsonText<Amount>(std::string_view(padded).substr(0, 12));
  ASSERT_TRUE(view.Ok()) << view.Error().ToString();
  EXPECT_EQ(view->Value, 9);
}

enum class Speed : int32_t { Slow = 0, Fast = 1 };
// Closes Speed: a count of 2 admits 0 and 1, the range quoted in the error text. The parameter
// only selects the overload. A new enumerator needs a higher count, and the values must run from
// zero without gaps for the range to fit.
constexpr int32_t JsonEnumCount(Speed) {
  return 2;
}

struct Settings {
  Speed speed = Speed::Fast;
  bool music = true;
  BASE_JSON_FIELDS(Settings, BASE_JSON_FIELD(speed), BASE_JSON_FIELD(music))
};

TEST(JsonTextReader, ClosedEnumerationsRefuseValuesTheyDoNotName) {
  struct Case {
    const char* json;
    const char* error;  // empty: read
  };
  const Case cases[] = {
      {R"({"speed": 0})", ""},
      {R"({"speed": 1})", ""},
      {R"({"speed": 2})", "speed: value 2 is no member of the enumeration (0 to 1)"},
      {R"({"speed": -1})", "speed: value -1 is no member of the enumeration (0 to 1)"},
  };
  for (const Case& c : cases) {
    Settings fromText;
    // A successful status turns into an empty string, so one comparison serves both the accepted
    // and the refused rows.
    EXPECT_EQ(ReadJsonText(c.json, fromText).ToString(), c.error) << c.json;
    Settings fromDocument;
    EXPECT_EQ(ReadJsonDocument(nlohmann::ordered_json::parse(c.json), fromDocument).ToString(),
              c.error)
        << c.json;
  }
}

TEST(JsonTextReader, ReadingOverAValueKeepsWhatTheTextLeavesOut) {
  Settings settings;
  // Slow differs from the declared default Fast, so finding it afterwards shows that the old value
  // was kept and not reset.
  settings.speed = Speed::Slow;
  ASSERT_TRUE(ReadJsonTextOver(R"({"music": false})", settings).Ok());
  EXPECT_EQ(settings.speed, Speed::Slow);
  EXPECT_FALSE(settings.music);
  // A failed read changes nothing, not even the members read before the fault.
  EXPECT_FALSE(ReadJsonTextOver(R"({"music": true, "speed": 5})", settings).Ok());
  // The refused text sets music to true before the bad speed, so false here means the earlier
  // member was not stored either.
  EXPECT_FALSE(settings.music);
}

TEST(JsonWriter, WritesKeysInDeclaredOrderBaseFirst) {
  Body body;
  ASSERT_TRUE(ReadJsonText(kFull, body).Ok());
  EXPECT_EQ(ToJsonText(body),
            R"({"version":"1.2","flag":true,"count":-3,"seed":4294967295,)"
            R"("millis":-1700000000123,"ratio":0.1,"exact":0.1,)"
            "\"name\":\"A \\\"q\\\" \xC3\xA9 \xF0\x9F\x98\x80\",\"kind\":9,"
            R"("single":{"Value":4},"amounts":[{"Value":1},{"Value":0},{"Value":3}],)"
            R"("grid":[[1,2],[],[3]],"byId":{"a":{"Value":5},"b\n":{"Value":0}},"maybe":12,)"
            R"("token":"s3cret"})");
  // ordered_json keeps insertion order. The plain json type sorts its keys, and the dump would
  // then no longer equal the text writer's output.
  const nlohmann::ordered_json document = ToJsonDocument<nlohmann::ordered_json>(body);
  EXPECT_EQ(document.dump(), ToJsonText(body));
}

TEST(JsonWriter, WhatIsWrittenReadsBackTheSame) {
  Body body;
  ASSERT_TRUE(ReadJsonText(kFull, body).Ok());
  body.ratio = 3.0f;
  body.exact = 1e-7;
  body.maybe.reset();
  const std::string text = ToJsonText(body);
  EXPECT_NE(text.find(R"("ratio":3.0,)"), std::string::npos);  // stays a float in a document
  EXPECT_NE(text.find(R"("maybe":null,)"), std::string::npos);
  Body again;
  ASSERT_TRUE(ReadJsonText(text, again).Ok());
  // Body has no equality operator, so the written texts are compared in place of the objects.
  EXPECT_EQ(ToJsonText(again), text);
  Body fromDocument;
  // Parsing into plain json sorts the keys, yet the text comes out the same: fields are found by
  // name and written in declared order.
  ASSERT_TRUE(ReadJsonDocument(nlohmann::json::parse(text), fromDocument).Ok());
  EXPECT_EQ(ToJsonText(fromDocument), text);
}

TEST(JsonWriter, TextNeverBreaksTheJson) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Each byte that is not part of valid UTF-8 turns into its own U+FFFD (EF BF BD): the cut-off E2
  // 82 gives two, the encoded surrogate ED A0 80 gives three. Valid multi-byte text, the slash and
  // 7F pass unchanged. Explicit lengths are given where a literal holds a zero byte, which would
  // otherwise end the string.
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"q\"b\\s/", R"("q\"b\\s/")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"bad\xff", "\"bad\xEF\xBF\xBD\""},
      {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"over\xC0\xAF", "\"over\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"surrogate\xED\xA0\x80", "\"surrogate\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendQuoted(out, c.in);
    EXPECT_EQ(out, c.out);
    // The parser rejects invalid UTF-8 as well as bad syntax, so this checks independently that
    // the replacements did their work.
    EXPECT_FALSE(nlohmann::json::parse(out, nullptr, false).is_discarded()) << out;
  }
}

TEST(JsonWriter, NumbersJsonCannotHoldAreWrittenAsZero) {
  Body body;
  body.ratio = std::numeric_limits<float>::infinity();
  body.exact = std::numeric_limits<double>::quiet_NaN();
  const std::string text = ToJsonText(body);
  EXPECT_NE(text.find(R"("ratio":0.0,"exact":0.0,)"), std::string::npos);
  EXPECT_TRUE(ReadJsonText(text, body).Ok());
}

TEST(JsonTextForm, IsOneLineAndLeavesSecretsOut) {
  Body body;
  ASSERT_TRUE(ReadJsonText(kFull, body).Ok());
  // A newline in a value would split the log line, so it must come out as a backslash and an n.
  // The containers are cut to one element each to keep the expected line short.
  body.name = "line\nbreak";
  body.grid = {{1}};
  body.byId = {{"a", Amount{5}}};
  body.amounts = {Amount{1}};
  EXPECT_EQ(ToText(body),
            "{ version: \"1.2\", flag: true, count: -3, seed: 4294967295, millis: -1700000000123, "
            "ratio: 0.1, exact: 0.1, name: \"line\\nbreak\", kind: 9, single: { Value: 4 }, "
            "amounts: [{ Value: 1 }], grid: [[1]], byId: { \"a\": { Value: 5 } }, maybe: 12 }");
}

}  // namespace
}  // namespace base::json
