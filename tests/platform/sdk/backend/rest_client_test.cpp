/*
 * Drives RestClient end to end over a real socket, then checks its decoding, JSON writing, URL
 * building and secret masking without sending anything. In the socket tests a loopback server
 * answers on its own threads, while the client's callbacks run only when the test pumps the
 * transport, so a call is started first and RunUntil then pumps until its callback has set a local
 * variable. The fixture's counters and saved header show what really reached the server. The
 * decode tests hand ready-made responses straight to the static DecodeResponse, so they need
 * neither server nor clock.
 */
#include "platform/sdk/backend/rest_client.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/http/curl_transport.h"
#include "tests/platform/engine/http/loopback_server.h"

namespace sdk::backend {
namespace {

constexpr const char* kTicket = "PLAYER1-SECRETTICKET";
constexpr const char* kPassword = "hunter2-password";

// The handlers and the clock lambda capture this, so they work on the members of the one fixture
// object that gtest builds for each test. Counters and ticket therefore start afresh in each test.
class RestClientTest : public ::testing::Test {
 protected:
  // Routes are registered before Start, so no request can arrive at a half-built server.
  void SetUp() override {
    auto& http = server_.Http();
    http.Post("/Client/LoginWithEmailAddress", [this](const httplib::Request& req,
                                                      httplib::Response& res) {
      ++hits_;
      Json body = internal::ParseJson(req.body);
      // A missing Email reads as an empty string and counts as a good login. Only this one address
      // gets the error envelope; the password is not looked at.
      if (body.value("Email", "") == "unknown@example.com") {
        res.status = 400;
        res.set_content(R"({"code":400,"status":"BadRequest","error":"InvalidParams",)"
                        R"("errorCode":1000,"errorMessage":"Invalid input parameters",)"
                        R"("errorDetails":{"Password":["Password is too short."],)"
                        R"("Email":["Email address is not valid.","Email is taken."]}})",
                        "application/json");
        return;
      }
      // The ticket handed out here is what the later X-Authorization header is compared with.
      Json data = {{"PlayFabId", "PLAYER1"}, {"SessionTicket", kTicket}, {"NewlyCreated", false}};
      res.set_content(Json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump(),
                      "application/json");
    });
    http.Post("/Client/ExecuteCloudScript",
              [this](const httplib::Request& req, httplib::Response& res) {
                ++hits_;
                // Written on a server thread and read by the test only after the answer to this
                // same request has been delivered.
                seenAuthorization_ = req.get_header_value("X-Authorization");
                // The time, 1700000000000, does not fit in 32 bits, so a result read through an
                // int would not match.
                Json data = {{"FunctionName", "GetServerTime"},
                             {"Revision", 3},
                             {"FunctionResult", {{"serverTime", 1700000000000}}}};
                res.set_content(Json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump(),
                                "application/json");
              });
    // A login answered by a redirect to another host (the same server as "localhost").
    http.Post("/Client/LoginWithAndroidDeviceID",
              [this](const httplib::Request&, httplib::Response& res) {
                ++hits_;
                // Status 307 tells a client to repeat the POST with the same body, so following it
                // would carry the device id to the other host. A 302 would often be turned into a
                // GET without a body and prove less.
                res.status = 307;
                res.set_header("Location", "http://localhost:" + std::to_string(server_.Port()) +
                                               "/Client/Elsewhere");
              });
    http.Post("/Client/Elsewhere", [this](const httplib::Request& req, httplib::Response& res) {
      // Counted apart from hits_, so a followed redirect can be told from a repeated login.
      ++elsewhereHits_;
      res.set_content(req.body, "application/json");
    });
    http.Post("/Client/GetPlayerProfile", [this](const httplib::Request&, httplib::Response&) {
      // The handler fills in no response and stays inside the call, so the client's own timeout is
      // what ends the request.
      ++hits_;
      server_.HoldUntilReleased();
    });
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that is not listening.
    ASSERT_TRUE(server_.Start());
  }

  // Pumps until the predicate holds or the frames run out. Each frame moves the fake clock by 1/60
  // s, so the default 600 frames are 10 simulated seconds, however long the waits really take. The
  // predicate is tested before each frame and once more at the end, so an answer delivered by the
  // last Pump still counts.
  template <class Pred>
  bool RunUntil(Pred pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !pred(); ++i) {
      transport_.WaitForActivity(20);
      now_ += 1.0 / 60;
      transport_.Pump();
    }
    return pred();
  }

  engine::testing::LoopbackServer server_;
  // Atomic because the server's threads add to it while the test thread reads it.
  std::atomic<int> hits_{0};
  std::atomic<int> elsewhereHits_{0};
  std::string seenAuthorization_;
  double now_ = 0;
  // Declared after now_, so the clock value exists before the transport can ask for it and is
  // still there while the transport is destroyed.
  engine::CurlTransport transport_{[this] { return now_; }};
  std::vector<std::string> log_;
};

TEST_F(RestClientTest, ErrorEnvelopeBecomesTheError) {
  RestClient client({"title1", server_.Url(""), 5}, transport_);
  std::optional<Error> error;
  client.LoginWithEmailAddress(
      {"", "unknown@example.com", kPassword, std::nullopt},
      [](const LoginResult&) { ADD_FAILURE() << "succeeded"; }, [&](const Error& e) { error = e; });
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(RunUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->HttpCode, 400);
  EXPECT_EQ(error->HttpStatus, "BadRequest");
  EXPECT_EQ(error->ErrorCode, ErrorCodes::InvalidParams);
  EXPECT_EQ(error->ErrorName, "InvalidParams");
  EXPECT_EQ(error->ErrorMessage, "Invalid input parameters");
  ASSERT_EQ(error->ErrorDetails.size(), 2u);
  // The details keep the order of the answer: Password comes first although Email sorts before it.
  EXPECT_EQ(error->ErrorDetails[0].first, "Password");
  EXPECT_EQ(error->ErrorDetails[1].second,
            (std::vector<std::string>{"Email address is not valid.", "Email is taken."}));
  // The report is the message followed by one line per detail text. A field with two texts is
  // named twice, so one Password text and two Email texts give four lines.
  EXPECT_EQ(error->ErrorReport(),
            "Invalid input parameters\nPassword: Password is too short.\nEmail: Email address is "
            "not valid.\nEmail: Email is taken.");
  EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST_F(RestClientTest, SessionTicketGoesInXAuthorizationAndNeverInTheLog) {
  RestClient client({"title1", server_.Url(""), 5}, transport_);
  // Set before the login so that the log also covers the request with the password and the answer
  // with the ticket. The line arrives as a view and is copied into log_ to outlive the call.
  client.SetLogger([this](std::string_view line) { log_.emplace_back(line); });
  bool loggedIn = false;
  client.LoginWithEmailAddress(
      {"", "dev@example.com", kPassword, std::nullopt},
      [&](const LoginResult& r) { loggedIn = r.PlayFabId == "PLAYER1"; },
      [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  ASSERT_TRUE(RunUntil([&] { return loggedIn; }));
  EXPECT_TRUE(client.IsClientLoggedIn());

  std::optional<ExecuteCloudScriptResult> result;
  // This call needs a session, so it can only start after the login above has been answered.
  client.ExecuteCloudScript(
      {"GetServerTime", Json::object(), true, std::nullopt, std::nullopt},
      [&](const ExecuteCloudScriptResult& r) { result = r; },
      [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(seenAuthorization_, kTicket);
  // The function result is held as text in the answer and is parsed here on demand.
  EXPECT_EQ(ParseFunctionResult(*result)["serverTime"], 1700000000000);
  EXPECT_EQ(result->Revision, 3);

  // Without a minimum size the loop below would pass on an empty log. Two calls were made, so at
  // least two lines are expected.
  ASSERT_GE(log_.size(), 2u);
  bool sawTicketHeader = false;
  for (const std::string& line : log_) {
    EXPECT_EQ(line.find(kTicket), std::string::npos) << line;
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    // Looking for the masked form shows that the header is logged with its value hidden, and not
    // just left out of the log.
    sawTicketHeader = sawTicketHeader || line.find("{X-Authorization : ***}") != std::string::npos;
  }
  EXPECT_TRUE(sawTicketHeader);
}

TEST_F(RestClientTest, CallNeedingALoginFailsAtTheNextPumpWithoutSending) {
  RestClient client({"title1", server_.Url(""), 5}, transport_);
  std::optional<Error> error;
  client.ExecuteCloudScript(
      {"GetServerTime", Json(), std::nullopt, std::nullopt, std::nullopt},
      [](const ExecuteCloudScriptResult&) { ADD_FAILURE(); }, [&](const Error& e) { error = e; });
  // The refusal must not arrive inside the call itself: callers can rely on callbacks running from
  // Pump, even when nothing is sent.
  EXPECT_FALSE(error.has_value());
  transport_.Pump();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->ErrorCode, ErrorCodes::NotAuthenticated);
  EXPECT_EQ(hits_.load(), 0);
}

// No answer at all is the service being unavailable: the code the web request system retries.
TEST_F(RestClientTest, TimeOutIsServiceUnavailable) {
  RestClient client({"title1", server_.Url(""), 0.5}, transport_);
  bool loggedIn = false;
  client.LoginWithEmailAddress(
      {"", "dev@example.com", kPassword, std::nullopt},
      [&](const LoginResult&) { loggedIn = true; }, [](const Error&) {});
  // The login has to succeed first, within the same 0.5 s limit. Otherwise the profile call would
  // fail with NotAuthenticated and never reach the held route.
  ASSERT_TRUE(RunUntil([&] { return loggedIn; }));
  std::optional<Error> error;
  client.GetPlayerProfile(
      {}, [](const GetPlayerProfileResult&) { ADD_FAILURE(); }, [&](const Error& e) { error = e; });
  // 120 frames are 2 simulated seconds, four times the client's limit of 0.5 s.
  ASSERT_TRUE(RunUntil([&] { return error.has_value(); }, 120));
  EXPECT_EQ(error->ErrorCode, ErrorCodes::ServiceUnavailable);
  EXPECT_EQ(error->ErrorName, "ServiceUnavailable");
  // Zero means that no HTTP status was received.
  EXPECT_EQ(error->HttpCode, 0);
  EXPECT_EQ(error->ErrorMessage, "Request timed out after 0.5 s");
}

TEST_F(RestClientTest, RedirectedLoginFailsAndTheDeviceIdStaysHome) {
  RestClient client({"title1", server_.Url(""), 5}, transport_);
  std::optional<Error> error;
  LoginWithAndroidDeviceIDRequest request;
  request.AndroidDeviceId = "device-secret";
  client.LoginWithAndroidDeviceID(
      request, [](const LoginResult&) { ADD_FAILURE() << "logged in"; },
      [&](const Error& e) { error = e; });
  ASSERT_TRUE(RunUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->HttpCode, 307);
  // The redirect has no error envelope to take a code from, so the generic code is used while the
  // HTTP status is kept.
  EXPECT_EQ(error->ErrorCode, ErrorCodes::UnknownError);
  // One hit shows that the login was sent once and not tried again after the redirect.
  EXPECT_EQ(hits_.load(), 1);
  EXPECT_EQ(elsewhereHits_.load(), 0);
  EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST_F(RestClientTest, ForgottenCredentialsAreNotRestoredByALateLogin) {
  RestClient client({"title1", server_.Url(""), 5}, transport_);
  bool answered = false;
  client.LoginWithEmailAddress(
      {"", "dev@example.com", kPassword, std::nullopt},
      [&](const LoginResult&) { answered = true; }, [](const Error&) {});
  // Nothing has been pumped since the login was started, so its answer cannot have been handled
  // yet. The success callback still runs later, but the ticket it brings must not become the
  // session.
  client.ForgetAllCredentials();
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST(RestClientDecodeTest, AnswersThatAreNotTheEnvelope) {
  struct Case {
    const char* name;
    engine::HttpResponse response;
    int32_t code;
    int32_t httpCode;
  };
  // Each row gives a response and the error it must become. A bare 503 maps to ServiceUnavailable
  // while a bare 502 stays UnknownError, and a 200 whose envelope is broken or has no data object
  // is a JsonParseError. In the last row errorDetails is a number, which must not cost the error
  // its code.
  const Case cases[] = {
      {"gateway 503", engine::HttpResponse::WithStatus(503, "<html>busy</html>"),
       ErrorCodes::ServiceUnavailable, 503},
      {"proxy 502", engine::HttpResponse::WithStatus(502, "bad gateway"), ErrorCodes::UnknownError,
       502},
      {"200 not JSON", engine::HttpResponse::WithStatus(200, "{\"code\":200,"),
       ErrorCodes::JsonParseError, 200},
      {"200 without data", engine::HttpResponse::WithStatus(200, "{\"code\":200}"),
       ErrorCodes::JsonParseError, 200},
      {"data not an object", engine::HttpResponse::WithStatus(200, "{\"code\":200,\"data\":[1]}"),
       ErrorCodes::JsonParseError, 200},
      {"no answer", engine::HttpResponse::NetworkFailure("Connection refused"),
       ErrorCodes::ServiceUnavailable, 0},
      // Not retried: the same call would fetch the same oversized answer.
      {"answer past the cap", engine::HttpResponse::TooLarge(RestClient::kMaxAnswerBytes),
       ErrorCodes::ConnectionError, 0},
      // A redirect is not the service's answer, even with an envelope-like body.
      {"redirect",
       engine::HttpResponse::WithStatus(302, R"({"code":200,"data":{}})",
                                        {{"Location", "https://elsewhere.example/"}}),
       ErrorCodes::UnknownError, 302},
      {"envelope with odd details",
       engine::HttpResponse::WithStatus(
           400, R"({"code":400,"errorCode":1123,"error":"ServiceUnavailable","errorDetails":7})"),
       ErrorCodes::ServiceUnavailable, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each row, so a code left over from the row before cannot make this one pass.
    LoginResult result;
    Error error;
    EXPECT_FALSE(RestClient::DecodeResponse(c.response, result, error));
    EXPECT_EQ(error.ErrorCode, c.code);
    EXPECT_EQ(error.HttpCode, c.httpCode);
  }
}

TEST(RestClientDecodeTest, DeeplyNestedAnswerIsAnErrorNotACrash) {
  // 200000 open brackets would exhaust the stack of a parser that recurses once per level without
  // a limit.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  ExecuteCloudScriptResult result;
  Error error;
  EXPECT_FALSE(RestClient::DecodeResponse(
      engine::HttpResponse::WithStatus(
          200, R"({"code":200,"data":{"FunctionResult":{"x":)" + deep + "}}}"),
      result, error));
  EXPECT_EQ(error.ErrorCode, ErrorCodes::JsonParseError);
  LoginResult login;
  EXPECT_FALSE(RestClient::DecodeResponse(
      engine::HttpResponse::WithStatus(
          400, R"({"code":400,"errorCode":1000,"errorDetails":{"a":)" + deep + "}}"),
      login, error));
  // The body names errorCode 1000, but it cannot be read as a whole, so the error falls back to
  // what the 400 status alone says.
  EXPECT_EQ(error.ErrorCode, ErrorCodes::UnknownError);
}

TEST(RestClientDecodeTest, MistypedFieldsKeepTheirDefaults) {
  LoginResult result;
  Error error;
  auto response = engine::HttpResponse::WithStatus(
      200, R"({"code":200,"data":{"PlayFabId":5,"SessionTicket":"T","NewlyCreated":"yes",)"
           R"("LastLoginTime":"not a time","InfoResultPayload":[]}})");
  // Decoding still succeeds: a field of the wrong type is passed over, and the well-typed
  // SessionTicket beside it is read.
  ASSERT_TRUE(RestClient::DecodeResponse(response, result, error));
  EXPECT_EQ(result.PlayFabId, "");
  EXPECT_EQ(result.SessionTicket, "T");
  EXPECT_FALSE(result.NewlyCreated);
  EXPECT_FALSE(result.LastLoginTime.has_value());
  EXPECT_FALSE(result.InfoResultPayload.has_value());
}

TEST(RestClientDecodeTest, FunctionResultStaysTheAnswersTextAndTimesAreRead) {
  // Chosen so that parsing and writing again would show: a space after a comma, an escaped letter,
  // and a number above the signed 64-bit maximum of 9223372036854775807.
  const std::string functionResult = R"({"errorCode":0, "big":12345678901234567890,"t":"\u00e9"})";
  ExecuteCloudScriptResult result;
  Error error;
  ASSERT_TRUE(RestClient::DecodeResponse(
      engine::HttpResponse::WithStatus(
          200, R"({"code":200,"data":{"Revision":4,"FunctionResult":)" + functionResult +
                   R"(,"Logs":[{"Level":"Info","Message":"m","Data":{"k":[1]}},7]}})"),
      result, error));
  EXPECT_EQ(result.FunctionResult.Text(), functionResult);  // bytes as sent, nothing rewritten
  EXPECT_EQ(result.Revision, 4);
  ASSERT_EQ(result.Logs.size(), 1u);  // the element that is no log line is left out
  // Unlike the function result, a log line's Data is already parsed and can be indexed.
  EXPECT_EQ(result.Logs[0].Data["k"][0], 1);

  LoginResult login;
  ASSERT_TRUE(RestClient::DecodeResponse(
      engine::HttpResponse::WithStatus(
          200, R"({"code":200,"data":{"LastLoginTime":"2024-03-01T10:20:30.4567891Z"}})"),
      login, error));
  ASSERT_TRUE(login.LastLoginTime.has_value());
  // Seven fractional digits are cut to milliseconds, not rounded: .4567891 becomes .456, where
  // rounding would give .457.
  EXPECT_EQ(internal::FormatTime(*login.LastLoginTime), "2024-03-01T10:20:30.456Z");
}

TEST(ModelsToJsonTest, OptionalFieldsAreWrittenOnlyWhenSet) {
  struct Case {
    const char* name;
    Json body;
    const char* text;
  };
  ExecuteCloudScriptRequest call{"F", Json::object(), false, CloudScriptRevisionOption::Specific,
                                 3};
  WriteClientPlayerEventRequest event;
  event.EventName = "e";
  // 1709288430456 ms after the epoch is 2024-03-01 10:20:30.456 UTC, the text expected in the last
  // row.
  event.Timestamp = TimePoint(std::chrono::milliseconds(1709288430456));
  // A null Json parameter is left out, but an empty object is written as {}, and a flag set to
  // false is written too. Empty optional texts are dropped, while required ones appear even when
  // empty.
  const Case cases[] = {
      {"bare call", ToJson(ExecuteCloudScriptRequest{"F", Json(), {}, {}, {}}),
       R"({"FunctionName":"F"})"},
      {"full call", ToJson(call),
       R"({"FunctionName":"F","FunctionParameter":{},"GeneratePlayStreamEvent":false,)"
       R"("RevisionSelection":"Specific","SpecificRevision":3})"},
      {"empty optional texts", ToJson(LinkIOSDeviceIDRequest{"d", "", "", std::nullopt}),
       R"({"DeviceId":"d"})"},
      {"required empty texts", ToJson(LoginWithEmailAddressRequest{}),
       R"({"TitleId":"","Email":"","Password":""})"},
      {"event time", ToJson(event), R"({"EventName":"e","Timestamp":"2024-03-01T10:20:30.456Z"})"},
  };
  for (const Case& c : cases) {
    // Comparing the dumped text also fixes the order of the fields.
    EXPECT_EQ(c.body.dump(), c.text) << c.name;
  }
}

TEST(RestClientUrlTest, TitleIdFillsTheBaseUrl) {
  double now = 0;
  engine::CurlTransport transport([&] { return now; });
  RestClient client({"AB12", "https://{titleId}.backend.example/", 5}, transport);
  // The base URL ends in a slash, and the result must not contain a double one before Client.
  EXPECT_EQ(client.OperationUrl("LoginWithCustomID"),
            "https://AB12.backend.example/Client/LoginWithCustomID");
  // With no base URL there is no usable address, so the result is empty rather than a bare path.
  RestClient unset({"AB12", "", 5}, transport);
  EXPECT_EQ(unset.OperationUrl("LoginWithCustomID"), "");
}

TEST(RedactSecretsTest, MasksSecretsAtAnyDepth) {
  Json body = {{"Email", "a@b.c"},
               {"Password", "pw"},
               {"data", {{"SessionTicket", "T"}, {"EntityToken", {{"EntityToken", "E"}}}}},
               {"list", Json::array({Json{{"accesstoken", "X"}}})}};
  // A matching key has its whole value replaced: the outer EntityToken object becomes one masked
  // text instead of being searched further. Objects inside arrays are visited, and the lower-case
  // accesstoken is matched as well.
  Json redacted = RedactSecrets(body);
  EXPECT_EQ(redacted.dump(), R"({"Email":"a@b.c","Password":"***","data":{"SessionTicket":"***",)"
                             R"("EntityToken":"***"},"list":[{"accesstoken":"***"}]})");
}

// A device or custom id is the whole credential of its login: whoever has it is that player.
TEST(RedactSecretsTest, MasksTheIdsThatLogPlayersIn) {
  Json body = {{"TitleId", "T"},
               {"CustomId", "c-123"},
               {"AndroidDeviceId", "a-456"},
               {"DeviceId", "i-789"},
               {"CreateAccount", true}};
  // TitleId and CreateAccount stay readable, so the masking goes by key and does not blank the
  // whole login.
  EXPECT_EQ(RedactSecrets(body).dump(),
            R"({"TitleId":"T","CustomId":"***","AndroidDeviceId":"***","DeviceId":"***",)"
            R"("CreateAccount":true})");
}

}  // namespace
}  // namespace sdk::backend
