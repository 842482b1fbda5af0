// The record machinery: one field list drives reading, writing and the text form.
#include "records/record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {
namespace {

// The fixed underlying type lets the enumeration hold any int32 value, which the test with the
// unnamed value 42 relies on.
enum class ESample : int32_t { Zero = 0, One = 1 };

struct Inner {
  int32_t Amount = 0;
  // The macro takes the member name as the JSON key, so renaming a member also changes the key
  // that is read and written.
  ZQ_RECORD(Inner, ZQ_FIELD(Amount))
};

// One member stands for each kind of field the tests exercise: scalars, text, enumeration, nested
// record, arrays and a map. The initializers matter, since absent keys leave these values in
// place.
struct Sample {
  bool flag = false;
  int32_t count = 0;
  uint32_t seed = 0;
  int64_t millis = 0;
  float ratio = 0.0f;
  std::string name;
  ESample kind{};
  Inner inner;
  std::vector<Inner> rewards;
  std::vector<std::string> tags;
  std::map<std::string, std::string> extra;
  std::string token;

  // The order of this list is the order of the text form, and its length is the 12 expected by the
  // defaults test. Token is marked secret, so it is read and written as JSON but left out of the
  // text.
  ZQ_RECORD(Sample, ZQ_FIELD(flag), ZQ_FIELD(count), ZQ_FIELD(seed), ZQ_FIELD(millis),
            ZQ_FIELD(ratio), ZQ_FIELD(name), ZQ_FIELD(kind), ZQ_FIELD(inner), ZQ_FIELD(rewards),
            ZQ_FIELD(tags), ZQ_FIELD(extra), ZQ_SECRET_FIELD(token))
};

// Naming the base in the macro puts the inherited ApplicationVersion in front of gachaId when the
// request is written.
struct SampleRequest : ServerRequest {
  std::string gachaId;
  ZQ_RECORD_DERIVED(SampleRequest, ServerRequest, ZQ_FIELD(gachaId))
};

// The record adds no fields, so whatever it reads or writes comes from the base: errorCode and
// additionalInfo.
struct EmptyResponse : ServerResponse {
  ZQ_RECORD_DERIVED(EmptyResponse, ServerResponse)
};

// The values sit where a wrong type would show: 4294967295 is the largest uint32, and
// 1700000000123 does not fit in 32 bits. The last key belongs to no member and must be passed over
// without an error.
const char* const kFull = R"({
  "flag": true, "count": -7, "seed": 4294967295, "millis": 1700000000123, "ratio": 0.1,
  "name": "Zé \"quoted\"", "kind": 1, "inner": {"Amount": 3},
  "rewards": [{"Amount": 1}, {"Amount": 2}], "tags": ["a", "b"], "extra": {"k": "v"},
  "token": "secret-value", "notDeclared": {"deep": [1, 2, 3]}
})";

TEST(RecordMachinery, ReadsEveryKindOfField) {
  Sample s;
  ASSERT_TRUE(FromJsonText(kFull, s).Ok());
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.count, -7);
  EXPECT_EQ(s.seed, 4294967295u);
  EXPECT_EQ(s.millis, 1700000000123);
  EXPECT_EQ(s.ratio, 0.1f);
  EXPECT_EQ(s.name, "Zé \"quoted\"");
  EXPECT_EQ(s.kind, ESample::One);
  EXPECT_EQ(s.inner.Amount, 3);
  ASSERT_EQ(s.rewards.size(), 2u);
  EXPECT_EQ(s.rewards[1].Amount, 2);
  EXPECT_EQ(s.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.extra.at("k"), "v");
  EXPECT_EQ(s.token, "secret-value");
}

TEST(RecordMachinery, WritesWhatItReadsAndDropsUnknownKeys) {
  Sample s;
  ASSERT_TRUE(FromJsonText(kFull, s).Ok());
  const nlohmann::json written = ToJson(s);
  EXPECT_FALSE(written.contains("notDeclared"));
  EXPECT_EQ(written["ratio"].dump(), "0.1");  // the float's shortest decimal, not 0.100000001
  EXPECT_EQ(written["kind"], 1);
  // Reading the written document and writing it again must give the same document, which covers
  // all the fields, including the secret one, in a single comparison.
  Sample again;
  ASSERT_TRUE(FromJson(written, again).Ok());
  EXPECT_EQ(ToJson(again), written);
}

TEST(RecordMachinery, AbsentAndNullKeysKeepDefaults) {
  Sample s;
  ASSERT_TRUE(FromJsonText(R"({"count": null, "rewards": [null, {"Amount": 4}]})", s).Ok());
  EXPECT_EQ(s.count, 0);
  EXPECT_FALSE(s.flag);
  EXPECT_TRUE(s.name.empty());
  EXPECT_TRUE(s.tags.empty());
  // A null element is not dropped. It becomes a record with default values, so the element after
  // it keeps its position.
  ASSERT_EQ(s.rewards.size(), 2u);
  EXPECT_EQ(s.rewards[0].Amount, 0);
  EXPECT_EQ(s.rewards[1].Amount, 4);
  // Every field is written, defaults included.
  EXPECT_EQ(ToJson(Sample{}).size(), 12u);
}

TEST(RecordMachinery, EnumerationValuesTheClientDoesNotNameAreKept) {
  Sample s;
  ASSERT_TRUE(FromJsonText(R"({"kind": 42})", s).Ok());
  EXPECT_EQ(static_cast<int32_t>(s.kind), 42);
  EXPECT_EQ(ToJson(s)["kind"], 42);
}

struct BadCase {
  const char* json;
  const char* error;
  // gtest finds this function by argument lookup and uses it to show the failing row as JSON;
  // without it the struct would be printed as raw bytes.
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.json; }
};

class RecordMachineryErrors : public testing::TestWithParam<BadCase> {};

TEST_P(RecordMachineryErrors, NameThePathAndLeaveTheTargetUntouched) {
  Sample s;
  // The name is set beforehand to show that a failed read is all or nothing, even when earlier
  // elements were good, as in the rewards row that fails at its third entry.
  s.name = "kept";
  const ParseResult result = FromJsonText(GetParam().json, s);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().ToString(), GetParam().error);
  EXPECT_EQ(s.name, "kept");
}

// Several rows sit one step outside a limit: -2147483649 is one below the int32 minimum and
// 4294967296 one above the uint32 maximum. 1e300 is a valid double but exceeds the float maximum
// of about 3.4e38. When the top level itself is wrong there is no path, only the message. A null
// document is refused, although a null member is accepted.
INSTANTIATE_TEST_SUITE_P(
    WrongValues, RecordMachineryErrors,
    testing::Values(
        BadCase{R"({"count": "3"})", "count: expected integer, got string"},
        BadCase{R"({"count": 2.5})", "count: expected integer, got number"},
        BadCase{R"({"count": 5000000000})", "count: value 5000000000 out of range for int32"},
        BadCase{R"({"count": -2147483649})", "count: value -2147483649 out of range for int32"},
        BadCase{R"({"seed": -1})", "seed: value -1 out of range for uint32"},
        BadCase{R"({"seed": 4294967296})", "seed: value 4294967296 out of range for uint32"},
        BadCase{R"({"millis": 18446744073709551615})",
                "millis: value 18446744073709551615 out of range for int64"},
        BadCase{R"({"ratio": 1e300})", "ratio: value 1e+300 out of range for float"},
        BadCase{R"({"ratio": "1"})", "ratio: expected number, got string"},
        BadCase{R"({"flag": 1})", "flag: expected boolean, got integer"},
        BadCase{R"({"name": 12})", "name: expected string, got integer"},
        BadCase{R"({"kind": "One"})", "kind: expected integer, got string"},
        BadCase{R"({"inner": [1]})", "inner: expected object, got array"},
        BadCase{R"({"rewards": {"Amount": 1}})", "rewards: expected array, got object"},
        BadCase{R"({"rewards": [{"Amount": 1}, {"Amount": 2}, {"Amount": "x"}]})",
                "rewards[2].Amount: expected integer, got string"},
        BadCase{R"({"tags": ["a", 3]})", "tags[1]: expected string, got integer"},
        BadCase{R"({"extra": {"k": true}})", "extra.k: expected string, got boolean"},
        BadCase{R"([1, 2])", "expected object, got array"},
        BadCase{R"(null)", "expected object, got null"},
        BadCase{R"({"count": )", "invalid JSON text"}, BadCase{"", "empty JSON text"}));

TEST(RecordMachinery, TextFormIsOneLineAndHidesSecretFields) {
  Sample s;
  ASSERT_TRUE(FromJsonText(kFull, s).Ok());
  // A raw line break in a value would split a log entry, so the text form must write it as a
  // backslash and an n.
  s.name = "line\nbreak";
  const std::string text = ToText(s);
  // Field names appear bare, while string values and map keys are quoted.
  EXPECT_EQ(text,
            "{ flag: true, count: -7, seed: 4294967295, millis: 1700000000123, ratio: 0.1, "
            "name: \"line\\nbreak\", kind: 1, inner: { Amount: 3 }, "
            "rewards: [{ Amount: 1 }, { Amount: 2 }], tags: [\"a\", \"b\"], "
            "extra: { \"k\": \"v\" } }");
  EXPECT_EQ(text.find("secret-value"), std::string::npos);
  EXPECT_EQ(ToText(EmptyResponse{}), "{ errorCode: 0, additionalInfo: \"\" }");
  EXPECT_EQ(ToText(Inner{}), "{ Amount: 0 }");
}

TEST(RecordMachinery, RequestSeenThroughItsInterfaceWritesAllItsFields) {
  SampleRequest request;
  request.gachaId = "g1";
  // The version is set and the request written through the base interface, so gachaId appears only
  // if the call is dispatched to the derived record.
  IServerRequest& base = request;
  base.SetApplicationVersion("1.4.2");
  EXPECT_EQ(base.RecordToJson(),
            nlohmann::json::parse(R"({"ApplicationVersion": "1.4.2", "gachaId": "g1"})"));
  EXPECT_EQ(base.RecordToText(), "{ ApplicationVersion: \"1.4.2\", gachaId: \"g1\" }");
  // A request with no fields of its own still writes the version key, here with an empty value.
  ServerRequest bare;
  EXPECT_EQ(static_cast<IServerRequest&>(bare).RecordToJson(),
            nlohmann::json::parse(R"({"ApplicationVersion": ""})"));
}

TEST(RecordMachinery, ResponseWithoutErrorCodeIsSuccess) {
  EmptyResponse response;
  ASSERT_TRUE(FromJsonText(R"({"additionalInfo": "x"})", response).Ok());
  EXPECT_EQ(response.GetErrorCode(), EErrorCodes::SUCCESS);
  EXPECT_EQ(response.AdditionalInfo(), "x");
  // The same object is read again, and the number 47 must map to the enumerator the league code
  // compares against.
  ASSERT_TRUE(FromJsonText(R"({"errorCode": 47})", response).Ok());
  EXPECT_EQ(response.GetErrorCode(), EErrorCodes::LEAGUE_NOT_ACTIVE);
}

TEST(RecordMachinery, DeeplyNestedReplyIsAnErrorNotACrash) {
  // Fifty thousand levels could exhaust the stack of a parser that recurses without a limit, so
  // the depth must be cut off and returned as an error.
  const std::string depth(50000, '[');
  Sample s;
  // Nesting is bounded even inside keys no record declares.
  const ParseResult unknown =
      FromJsonText("{\"notDeclared\": " + depth + std::string(50000, ']') + "}", s);
  ASSERT_FALSE(unknown.Ok());
  EXPECT_EQ(unknown.ToString(), "nesting deeper than 256 levels");
  // Here the first bracket already has the wrong type for inner, so the type error is reported
  // with its path before the nesting limit comes into play.
  const ParseResult declared =
      FromJsonText("{\"inner\": " + depth + std::string(50000, ']') + "}", s);
  ASSERT_FALSE(declared.Ok());
  EXPECT_EQ(declared.ToString(), "inner: expected object, got array");
}

TEST(RecordMachinery, InvalidUtf8SetByTheClientIsReplacedNotThrown) {
  Sample s;
  // The byte 0xff cannot occur in UTF-8, and nlohmann's dump() throws on it by default, so both
  // writers need another way to handle it. Only the absence of an exception is checked; the output
  // is discarded.
  s.name = std::string("bad\xff", 4);
  EXPECT_NO_THROW((void)ToJsonText(s));
  EXPECT_NO_THROW((void)ToText(s));
}

}  // namespace
}  // namespace zq::Server
