/*
 * Covers both ends of a web request's data: building the request and its log text, and parsing the
 * answer. The builder tests check URL placeholders, headers and defaults. The text tests check
 * that secrets are hidden in ToString but kept in ParsedBody, which is what gets uploaded. The
 * parser tests run each response parser on good and bad text and expect failures as values, not
 * exceptions.
 */
#include "backend/transport/request_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "backend/transport/request_data_builder.h"
#include "backend/transport/web_request_constants.h"

namespace zq {
namespace {

// The password is declared secret, while user and attempts are plain, so one log text shows both
// treatments.
struct LoginBody : RecordRequestBody<LoginBody> {
  std::string user;
  std::string password;
  int32_t attempts = 0;
  ZQ_RECORD(LoginBody, ZQ_FIELD(user), ZQ_SECRET_FIELD(password), ZQ_FIELD(attempts))
};

// A secret whose name the generic redaction does not know: only its declaration marks it.
struct GuestBody : RecordRequestBody<GuestBody> {
  std::string guestId;
  std::string guestKey;
  ZQ_RECORD(GuestBody, ZQ_FIELD(guestId), ZQ_SECRET_FIELD(guestKey))
};

// The field is called Data because that is the key under which NoJsonResponseParser puts a bare
// value.
struct DataRecord {
  std::vector<int32_t> Data;
  ZQ_RECORD(DataRecord, ZQ_FIELD(Data))
};

struct NameRecord : ResponseBody {
  std::string name;
  ZQ_RECORD_DERIVED(NameRecord, ResponseBody, ZQ_FIELD(name))
};

TEST(RequestDataBuilderTest, DefaultsBuildAGetOfTheEmptyUrlWithTheEmptyBody) {
  auto request = RequestDataBuilder().Build();
  EXPECT_EQ(request->MethodType(), RequestData::MethodTypes::Get);
  EXPECT_EQ(request->Url(), "");
  // Compares addresses: a request built without a body shares the single empty instance. That
  // body's own text is "", yet ParsedBody gives "{}".
  EXPECT_EQ(&request->Body(), EmptyRequestBody::Instance().get());
  EXPECT_EQ(request->ParsedBody(), "{}");
  EXPECT_EQ(request->Body().BodyText(), "");
}

// Each parameter is applied to the result of the one before. "A/B" becomes "xB/B" after A, and
// then B replaces both places, the inserted one included, giving "xy/y". In the other order the
// result would be "xB/y", so the order of the calls matters.
TEST(RequestDataBuilderTest, PlaceholdersAreReplacedInOrderOnTheReplacedText) {
  auto request =
      RequestDataBuilder().WithUrl("A/B").WithUrlParams("A", "xB").WithUrlParams("B", "y").Build();
  EXPECT_EQ(request->Url(), "xy/y");
  EXPECT_EQ(request->UrlTemplate(), "A/B");

  auto every = RequestDataBuilder()
                   .WithUrl("ServerUrl/guests/GuestId?again=GuestId")
                   .WithUrlParams("ServerUrl", "https://h")
                   .WithUrlParams("GuestId", "g1")
                   .Build();
  // Both places where GuestId stands are replaced, not just the first.
  EXPECT_EQ(every->Url(), "https://h/guests/g1?again=g1");
}

// A second value for a header or URL parameter throws, even though the key is already set, so
// neither overwriting nor sending both can happen unnoticed.
TEST(RequestDataBuilderTest, RepeatedKeysAreProgrammingErrors) {
  RequestDataBuilder builder;
  builder.WithHeader("X", "1").WithUrlParams("K", "v");
  EXPECT_THROW(builder.WithHeader("X", "2"), std::invalid_argument);
  EXPECT_THROW(builder.WithUrlParams("K", "w"), std::invalid_argument);
}

TEST(RequestDataTest, TextRedactsTheAuthorizationValueAndSecretBodyFields) {
  auto body = std::make_shared<LoginBody>();
  body->user = "ana";
  body->password = "hunter2";
  body->attempts = 2;
  auto request =
      RequestDataBuilder()
          .WithMethodType(RequestData::MethodTypes::Post)
          .WithUrl("https://h/login")
          .WithHeader(WebRequestConstants::AUTHORIZATION, "Bearer tok-123")
          .WithHeader(WebRequestConstants::CONTENT_TYPE, WebRequestConstants::CONTENT_TYPE_JSON)
          .WithBody(body)
          .Build();
  const std::string text = request->ToString();
  // The whole text is streamed on failure, so a broken redaction shows where the value came
  // through.
  EXPECT_EQ(text.find("tok-123"), std::string::npos) << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  EXPECT_NE(text.find("{Authorization : ***},\n"), std::string::npos) << text;
  EXPECT_NE(text.find("{Content-Type : application/json},\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Url: https://h/login, ParsedUrl: https://h/login, MethodType: Post"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("{user : ana},\n"), std::string::npos) << text;
  // The upload carries the secret: only the log text hides it.
  EXPECT_NE(request->ParsedBody().find("hunter2"), std::string::npos);
}

TEST(RequestDataTest, DeclaredSecretFieldsStayOutOfTheLogText) {
  auto body = std::make_shared<GuestBody>();
  body->guestId = "g-1";
  body->guestKey = "k-998877";
  auto request =
      RequestDataBuilder().WithMethodType(RequestData::MethodTypes::Post).WithBody(body).Build();
  const std::string text = request->ToString();
  EXPECT_EQ(text.find("k-998877"), std::string::npos) << text;
  EXPECT_NE(text.find("{guestId : g-1},\n"), std::string::npos) << text;
  EXPECT_NE(text.find("{guestKey : ***},\n"), std::string::npos) << text;
  // The dictionary form is masked as well, so code that logs from it does not see the key.
  EXPECT_EQ(body->GetDictionaryBody().at("guestKey"), "***");
  EXPECT_NE(request->ParsedBody().find("k-998877"), std::string::npos);
}

// The four letters null, with nothing around them, give a default-built record and count as
// success. A capitalised or padded version is an error.
TEST(ResponseParserTest, NullJsonParserGivesTheDefaultOnlyForTheExactText) {
  NullJsonResponseParser parser;
  auto null = parser.Parse<NameRecord>("null");
  ASSERT_TRUE(null.Ok());
  EXPECT_EQ(null.value.name, "");
  // Anything else goes through the JSON reader, which rejects these.
  EXPECT_FALSE(parser.Parse<NameRecord>("NULL").Ok());
  EXPECT_FALSE(parser.Parse<NameRecord>(" null").Ok());
  auto named = parser.Parse<NameRecord>(R"({"name":"x"})");
  ASSERT_TRUE(named.Ok());
  EXPECT_EQ(named.value.name, "x");
}

// Quotes go only when they stand at both ends. A lone quote is too short to be a pair and stays,
// while two quotes give the empty string. What is inside is not decoded, so an escaped quote keeps
// its backslash.
TEST(ResponseParserTest, StringParserStripsOneLevelOfQuotes) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"\"abc\"", "abc"}, {"abc\"", "abc\""},       {"\"abc", "\"abc"}, {"\"\"", ""},
      {"\"", "\""},       {"\"a\\\"b\"", "a\\\"b"}, {"", ""},
  };
  StringResponseParser parser;
  for (const Case& c : cases) {
    auto parsed = parser.Parse<std::string>(c.in);
    ASSERT_TRUE(parsed.Ok()) << c.in;
    EXPECT_EQ(parsed.value, c.out) << c.in;
  }
  // Asked for a record type, this parser fails even on text it would accept as a string.
  EXPECT_FALSE(parser.Parse<NameRecord>("\"abc\"").Ok());
}

// The text is read as if it were the value of a Data key, so [1,2] fills the Data vector with 1
// and 2.
TEST(ResponseParserTest, NoJsonParserPutsABareValueUnderData) {
  NoJsonResponseParser parser;
  auto parsed = parser.Parse<DataRecord>("[1,2]");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  EXPECT_EQ(parsed.value.Data, (std::vector<int32_t>{1, 2}));
  // Text that is not one JSON value cannot smuggle keys into the wrapper.
  EXPECT_FALSE(parser.Parse<DataRecord>(R"([1], "Data": [3])").Ok());
}

TEST(ResponseParserTest, BadAnswersAreErrorValues) {
  JsonResponseParser parser;
  // In order: no text, a cut-off object, no JSON at all, a number where the record has a string,
  // and an array where it needs an object.
  for (const char* bad : {"", "{", "not json", R"({"name": 5})", "[]"}) {
    auto parsed = parser.Parse<NameRecord>(bad);
    EXPECT_FALSE(parsed.Ok()) << bad;
  }
  // A document nested deeper than any answer needs is refused before anything copies it.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The brackets balance, so this is well-formed JSON and only its 200000 levels can be the reason
  // for refusal.
  EXPECT_FALSE(parser.Parse<nlohmann::json>(deep).Ok());
  EXPECT_FALSE(NoJsonResponseParser().Parse<DataRecord>(deep).Ok());
  // Five levels of mixed objects and arrays pass, which shows that the limit leaves ordinary
  // nesting alone.
  EXPECT_TRUE(parser.Parse<nlohmann::json>(R"({"a":[[{"b":[]}]]})").Ok());
}

}  // namespace
}  // namespace zq
