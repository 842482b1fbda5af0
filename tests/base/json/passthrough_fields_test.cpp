// Optional fields, times, raw values, document members and the lenient read mode.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_writer.h"
#include "base/json/raw_json.h"
#include "base/json/text_reader.h"
#include "base/json/value_reader.h"
#include "base/time.h"

namespace base::json {
namespace {

// Runs optional fields, times, raw JSON values and document members through both readers and the
// writers, then repeats reads in lenient mode. Most tests walk a table of inputs and compare exact
// text, either the value written back or the error. Request uses the optional field form and
// Answer the plain one, so the two show how unset members are written in each. Profile collects
// values of the wrong type to separate what lenient reading forgives from what it still refuses.
struct Item {
  std::string Id;
  int32_t Count = 0;
  BASE_JSON_FIELDS(Item, BASE_JSON_FIELD(Id), BASE_JSON_FIELD(Count))
};

struct Request {
  std::string Name;
  // A plain string has no unset state, so with the optional form an empty Note counts as not set
  // and its key is left out. Name uses the plain form and is written even when empty.
  std::string Note;
  std::optional<bool> Force;
  std::optional<TimePoint> At;
  // A default document is null and counts as unset, whereas an empty object is a value and is
  // written as {}.
  nlohmann::ordered_json Body;
  std::vector<Item> Items;
  BASE_JSON_FIELDS(Request, BASE_JSON_FIELD(Name), BASE_JSON_OPTIONAL_FIELD(Note),
                   BASE_JSON_OPTIONAL_FIELD(Force), BASE_JSON_OPTIONAL_FIELD(At),
                   BASE_JSON_OPTIONAL_FIELD(Body), BASE_JSON_OPTIONAL_FIELD(Items))
};

TEST(JsonOptionalFields, WrittenOnlyWhenSetInEveryForm) {
  struct Case {
    const char* name;
    Request request;
    const char* text;
  };
  // Members are filled by position, so the values must follow the declaration order of Request.
  // Force is false to prove that the optional is tested for holding a value and not for being
  // true.
  Request full{
      "n",           "x", false, FromUnixMillis(1709288430456), nlohmann::ordered_json::object(),
      {Item{"a", 1}}};
  const Case cases[] = {
      {"nothing set", Request{}, R"({"Name":""})"},
      // false, an empty object and the epoch are values, not absences
      {"everything set", full,
       R"({"Name":"n","Note":"x","Force":false,"At":"2024-03-01T10:20:30.456Z","Body":{},)"
       R"("Items":[{"Id":"a","Count":1}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToJsonText(c.request), c.text);
    EXPECT_EQ(ToJsonDocument<nlohmann::ordered_json>(c.request).dump(), c.text);
    Request back;
    ASSERT_TRUE(ReadJsonText(c.text, back).Ok());
    // Writing the object read back has to reproduce the text, which shows that left-out keys
    // return as unset and not as empty values.
    EXPECT_EQ(ToJsonText(back), c.text);
  }
  EXPECT_EQ(ToText(Request{}), R"({ Name: "" })");
}

struct Answer {
  std::string FunctionName;
  RawJson FunctionResult;
  // Listed with the plain form, so an unset time is written as null here, while Request drops the
  // key.
  std::optional<TimePoint> At;
  nlohmann::ordered_json Data;
  BASE_JSON_FIELDS(Answer, BASE_JSON_FIELD(FunctionName), BASE_JSON_FIELD(FunctionResult),
                   BASE_JSON_FIELD(At), BASE_JSON_FIELD(Data))
};

TEST(JsonRawValues, KeepTheValueTextAsItStood) {
  struct Case {
    const char* json;
    const char* raw;
  };
  // The first row hides a closing brace and an escaped quote inside strings, so the end of the
  // value cannot be found by counting brackets alone. Spacing inside the value is kept, but blanks
  // and newlines after it are not. A null and an absent key both leave the text empty.
  const Case cases[] = {
      {R"({"FunctionResult": {"a": [1, {"b": "}"}], "c": "\"{"} , "FunctionName": "f"})",
       R"({"a": [1, {"b": "}"}], "c": "\"{"})"},
      {R"({"FunctionResult":[1,2]})", "[1,2]"},
      {R"({"FunctionResult": "text" })", R"("text")"},
      {R"({"FunctionResult": -1.5e3
          })",
       "-1.5e3"},
      {R"({"FunctionResult": true})", "true"},
      {R"({"FunctionResult": null})", ""},
      {R"({})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Answer answer;
    const JsonStatus status = ReadJsonText(c.json, answer);
    ASSERT_TRUE(status.Ok()) << status.ToString();
    EXPECT_EQ(answer.FunctionResult.Text(), c.raw);
  }
  Answer answer;
  ASSERT_TRUE(ReadJsonText(R"({"FunctionResult":{"x":[1]},"Data":{"k":[true]}})", answer).Ok());
  EXPECT_EQ(ToJsonText(answer),
            R"({"FunctionName":"","FunctionResult":{"x":[1]},"At":null,"Data":{"k":[true]}})");
  EXPECT_EQ(answer.Data["k"][0], true);
  Answer fromDocument;
  ASSERT_TRUE(
      ReadJsonDocument(nlohmann::json::parse(R"({"FunctionResult":{"x":[1]}})"), fromDocument)
          .Ok());
  // A parsed document keeps no source spacing, so the raw text is produced again from the value in
  // compact form.
  EXPECT_EQ(fromDocument.FunctionResult.Text(), R"({"x":[1]})");
}

TEST(JsonRawValues, BadTextAndDeepNestingAreRefused) {
  // kMaxDepth arrays inside the outer object make one level too many: 256 + 1 = 257.
  const std::string deep = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
  struct Case {
    std::string json;
    std::string error;
  };
  const Case cases[] = {
      {R"({"Data": {"a": tru}})", "invalid JSON text"},
      {R"({"FunctionResult": {"a": 1})", "invalid JSON text"},
      {R"({"Data": {"a": [1,]}})", "invalid JSON text"},
      {R"({"FunctionResult": )" + deep + "}", "nesting deeper than 256 levels"},
      {R"({"Data": )" + deep + "}", "nesting deeper than 256 levels"},
      {R"({"At": "yesterday"})", R"(At: expected an ISO 8601 time, got "yesterday")"},
      {R"({"At": 5})", "At: expected string, got integer"},
  };
  for (const Case& c : cases) {
    // The trace is cut to 60 characters because the deeply nested rows run to over 500.
    SCOPED_TRACE(c.json.substr(0, 60));
    Answer answer;
    answer.FunctionName = "kept";
    EXPECT_EQ(ReadJsonText(c.json, answer).ToString(), c.error);
    EXPECT_EQ(answer.FunctionName, "kept");
    // Only the two errors starting with "At" concern the value of a field, so lenient mode passes
    // over them and gives an empty status. Broken syntax and excess depth remain errors. This read
    // comes after the check of FunctionName because a successful one may change the target.
    EXPECT_EQ(ReadJsonText(c.json, answer, ReadMode::Lenient).ToString(),
              c.error.rfind("At", 0) == 0 ? "" : c.error);
  }
  // A raw value is checked for being JSON as it is taken, scalars and escapes included, so a
  // later read of its text never meets what the first read let through.
  for (const char* text : {R"({"FunctionResult": {"a": tru}})", R"({"FunctionResult": ["\q"]})",
                           R"({"FunctionResult": {"a": 1,}})", R"({"FunctionResult": 01})"}) {
    SCOPED_TRACE(text);
    Answer raw;
    raw.FunctionName = "kept";
    EXPECT_EQ(ReadJsonText(text, raw).ToString(), "invalid JSON text");
    EXPECT_EQ(ReadJsonText(text, raw, ReadMode::Lenient).ToString(), "invalid JSON text");
    EXPECT_EQ(raw.FunctionName, "kept");
  }
  // One level less than the limit at the top is still read.
  const std::string fits = std::string(kMaxDepth - 1, '[') + std::string(kMaxDepth - 1, ']');
  Answer answer;
  // 255 arrays and the outer object make exactly 256 levels.
  EXPECT_TRUE(ReadJsonText(R"({"FunctionResult": )" + fits + "}", answer).Ok());
}

struct Profile {
  std::string Id;
  bool Banned = false;
  std::optional<TimePoint> Created;
  std::vector<Item> Items;
  std::map<std::string, uint32_t> Prices;
  std::optional<Item> Best;
  BASE_JSON_FIELDS(Profile, BASE_JSON_FIELD(Id), BASE_JSON_FIELD(Banned), BASE_JSON_FIELD(Created),
                   BASE_JSON_FIELD(Items), BASE_JSON_FIELD(Prices), BASE_JSON_FIELD(Best))
};

TEST(JsonLenientRead, ValuesOfTheWrongTypeArePassedOver) {
  // Every top-level key carries something unusable: wrong types for Id, Banned and Best, an
  // unreadable time, and lists mixing good and bad members. Id comes first, which decides the
  // error a strict read reports below.
  const char* text =
      R"({"Id": 5, "Banned": "yes", "Created": "not a time", "Best": [],
          "Items": [{"Id": "a", "Count": "1"}, 7, {"Id": "b", "Count": 5000000000}, {"Id": "c"}],
          "Prices": {"GO": 10, "CR": -1, "XX": "1", "MO": 3}})";
  Profile fromText;
  fromText.Id = "kept";
  // The opposite of the default, so a skipped field can be told from one that was reset.
  fromText.Banned = true;
  const JsonStatus status = ReadJsonTextOver(text, fromText, ReadMode::Lenient);
  ASSERT_TRUE(status.Ok()) << status.ToString();
  Profile fromDocument;
  fromDocument.Id = "kept";
  fromDocument.Banned = true;
  Profile start = fromDocument;
  // Not the reading-over variant, so the values preset in start are not expected to survive. The
  // comparison at the end therefore begins at "Created", leaving out Id and Banned.
  ASSERT_TRUE(ReadJsonDocument(nlohmann::json::parse(text), start, ReadMode::Lenient).Ok());
  for (const Profile* p : {&fromText}) {
    EXPECT_EQ(p->Id, "kept");
    EXPECT_TRUE(p->Banned);
    EXPECT_FALSE(p->Created.has_value());
    EXPECT_FALSE(p->Best.has_value());
    // Elements and entries of the wrong kind are left out; a bad field inside one keeps its
    // default.
    ASSERT_EQ(p->Items.size(), 3u);
    EXPECT_EQ(p->Items[0].Id, "a");
    EXPECT_EQ(p->Items[0].Count, 0);
    // The 7 was dropped without leaving a gap, so the third source element lands at index 1.
    EXPECT_EQ(p->Items[1].Id, "b");
    // 5000000000 exceeds the int32 maximum of 2147483647. Being out of range is treated like a
    // wrong type: the field keeps 0 and the item stays.
    EXPECT_EQ(p->Items[1].Count, 0);
    EXPECT_EQ(p->Items[2].Id, "c");
    // CR is negative for an unsigned value and XX is a string; both keys are missing altogether,
    // not present with a zero.
    EXPECT_EQ(p->Prices, (std::map<std::string, uint32_t>{{"GO", 10}, {"MO", 3}}));
  }
  // The document read starts from defaults: the same outcome field by field.
  EXPECT_EQ(ToJsonText(start).substr(ToJsonText(start).find("\"Created\"")),
            ToJsonText(fromText).substr(ToJsonText(fromText).find("\"Created\"")));
  // Strict reads stop at the first of them, with its path.
  Profile strict;
  EXPECT_EQ(ReadJsonText(text, strict).ToString(), "Id: expected string, got integer");
  // The index in the path is the position in the source array, so the 7 is reported as Items[1].
  EXPECT_EQ(ReadJsonText(R"({"Items": [{"Id": "a"}, 7]})", strict).ToString(),
            "Items[1]: expected object, got integer");
  // The top level must still be an object.
  EXPECT_EQ(ReadJsonText("[1]", strict, ReadMode::Lenient).ToString(),
            "expected object, got array");
}

}  // namespace
}  // namespace base::json
