/*
 * Runs the policy check and the consent check against canned platform replies and looks at both
 * ends: what the caller receives and which requests went out. SetUp logs in first, then Defaults
 * installs replies that leave nothing to accept and clears the login's requests, so a test
 * overrides only the routes it cares about. Pending and PendingConsents turn a pair of callbacks
 * into one value, the result or the error text. Request counts matter as much as results, because
 * the systems hold answers between calls.
 */
#include <gtest/gtest.h>

#include "account/plx/plx_legal_conditions_system.h"
#include "account/plx/plx_legal_consents_system.h"
#include "tests/account/plx/plx_fixture.h"

namespace zq {
namespace {

// The ad-1111 in the path is the default id of FakeAdvertisingId, so the two must change together.
constexpr const char* kPolicies = "/api/v1/guests/ad-1111/policies";
// Also the beginning of the document route, so a SeenAt with this prefix would count document
// requests as well.
constexpr const char* kVersion = "/api/v1/resources/app-android";
constexpr const char* kEnglish = "PGgxPkhlbGxvPC9oMT4=";  // "<h1>Hello</h1>"

// Version 2.1 matches the version reply in Defaults. The file argument goes in as it is, so a test
// can pass text that isn't base64.
std::string Document(const std::string& file) {
  return nlohmann::json{{"AppId", "app-android"},
                        {"Major", 2},
                        {"Minor", 1},
                        {"ContentType", 0},
                        {"File", file},
                        {"FileType", "html"},
                        {"LastModification", "2024-02-01T10:00:00"}}
      .dump();
}

class PlxPolicyAndConsentsTest : public testing::PlxFixture {
 protected:
  // The base SetUp must come first, since the configuration and the login rely on the server and
  // backend it starts. The fixed clock makes the posted acceptance date predictable.
  void SetUp() override {
    PlxFixture::SetUp();
    config_ = MakeConfiguration(EGameLanguages::es_ES, "ES");
    auth_ = MakeAuthentication(config_);
    ASSERT_EQ(RunLogin(*auth_), "");
    legal_ = std::make_shared<PlxLegalConditionsSystem>(
        config_, auth_, system_, [] { return *base::ParseIso8601("2024-03-01T12:00:00Z"); });
    consents_ = std::make_shared<PlxLegalConsentsSystem>(config_, auth_, system_);
    Defaults();
  }

  // A null policy reply stands for a guest who has accepted nothing, and a null document for one
  // that doesn't exist. Answer replaces earlier entries, so calling this again also undoes a
  // test's overrides of these five routes. Clearing comes last, so request counts start at zero.
  void Defaults() {
    Answer(std::string("GET ") + kPolicies, {200, "null"});
    Answer(std::string("GET ") + kVersion, {200, R"({"Major": 2, "Minor": 1})"});
    Answer("GET /api/v1/resources/app-android/2/1", {200, "null"});
    Answer("GET /api/v1/consents", {200, "[]"});
    Answer("GET /api/v1/guests/ad-1111/consents", {200, "[]"});
    ClearSeen();
  }

  // The pending policy, or the error text.
  std::variant<LegalConditionsToAccept, std::string> Pending() {
    // The optional tells whether any callback has run, and the variant tells which one. Either of
    // them ends the Drive.
    std::optional<std::variant<LegalConditionsToAccept, std::string>> out;
    legal_->GetPendingLegalConditionsToAccept([&](const LegalConditionsToAccept& a) { out = a; },
                                              [&](const std::string& e) { out = e; });
    EXPECT_TRUE(Drive([&] { return out.has_value(); }));
    // Avoids reading an empty optional after a timeout. The text would pass for an error message,
    // but the EXPECT above has already failed the test.
    return out.value_or(std::string("no answer"));
  }
  std::variant<Consents, std::string> PendingConsents() {
    std::optional<std::variant<Consents, std::string>> out;
    consents_->GetPendingConsentsToAccept([&](const Consents& c) { out = c; },
                                          [&](const std::string& e) { out = e; });
    EXPECT_TRUE(Drive([&] { return out.has_value(); }));
    return out.value_or(std::string("no answer"));
  }

  std::shared_ptr<PlxConfiguration> config_;
  std::shared_ptr<PlxAuthenticationSystem> auth_;
  std::shared_ptr<PlxLegalConditionsSystem> legal_;
  std::shared_ptr<PlxLegalConsentsSystem> consents_;
};

TEST_F(PlxPolicyAndConsentsTest, ANeverAcceptedPolicyIsFetchedWithTheEnglishFallbackAndCached) {
  Answer("GET /api/v1/resources/app-android/2/1", {200, Document(kEnglish)});
  auto pending = Pending();
  ASSERT_TRUE(std::holds_alternative<LegalConditionsToAccept>(pending))
      << std::get<std::string>(pending);
  auto docs = SeenAt("GET", "/api/v1/resources/app-android/2/1");
  ASSERT_EQ(docs.size(), 1u);
  // The language es_ES of the configuration appears as es-ES in the requested file type.
  EXPECT_EQ(docs[0].params["resourceFileType"], "PrivacyPolicy_es-ES");
  const auto& condition = std::get<LegalConditionsToAccept>(pending).LegalCondition;
  ASSERT_TRUE(condition.has_value());
  // The document arrives as base64 and must reach the caller decoded.
  EXPECT_EQ(condition->HtmlFile, "<h1>Hello</h1>");
  EXPECT_EQ(condition->Major, 2);

  // No Spanish document: a second call asks for en-US.
  ClearSeen();
  // Starts the next check afresh instead of from what the first one left behind.
  legal_->Reset();
  Answer("GET /api/v1/resources/app-android/2/1", {200, "null"});
  pending = Pending();
  docs = SeenAt("GET", "/api/v1/resources/app-android/2/1");
  // The first request is for es-ES and the second for en-US. Both get the same null reply, which
  // must end as nothing to accept and not as an error.
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[1].params["resourceFileType"], "PrivacyPolicy_en-US");
  EXPECT_FALSE(std::get<LegalConditionsToAccept>(pending).LegalCondition.has_value());
  // Each show of the waiting screen needs its hide, or the screen would stay up.
  EXPECT_EQ(waiting_->shows, waiting_->hides);
}

TEST_F(PlxPolicyAndConsentsTest, AnAcceptedCurrentVersionMeansNothingToAcceptAndOneCall) {
  Answer(std::string("GET ") + kPolicies,
         {200, R"({"IdUser": "ad-1111", "VersionAccepted": "2.1", "IsActualVersion": true})"});
  auto pending = Pending();
  ASSERT_TRUE(std::holds_alternative<LegalConditionsToAccept>(pending));
  EXPECT_FALSE(std::get<LegalConditionsToAccept>(pending).LegalCondition.has_value());
  // The policy reply alone settles the matter, so neither the version nor the document may be
  // requested.
  EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(PlxPolicyAndConsentsTest, AnAcceptanceIsPostedFiveMinutesBeforeTheServerTime) {
  Answer(std::string("POST ") + kPolicies, {200, "{}"});
  bool done = false;
  legal_->AcceptLegalCondition(
      LegalCondition{2, 1, {}, ""}, [&] { done = true; },
      [&](const std::string& e) { FAIL() << e; });
  ASSERT_TRUE(Drive([&] { return done; }));
  auto posts = SeenAt("POST", kPolicies);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].params["policyName"], "PrivacyPolicy");
  // The fixed clock says 12:00:00, and five minutes less gives 11:55:00, written with six decimals
  // and no zone. Comparing parsed JSON leaves the order of the keys free.
  EXPECT_EQ(nlohmann::json::parse(posts[0].body),
            (nlohmann::json{{"MajorVersionAccepted", 2},
                            {"MinorVersionAccepted", 1},
                            {"AcceptanceDate", "2024-03-01T11:55:00.000000"}}));
}

TEST_F(PlxPolicyAndConsentsTest, PendingConsentsAreThoseChangedAfterTheAnswerAndAnswersArePosted) {
  // Traced against the answers below: "refused" changed on 1 January, before its answer of 5
  // January, so it isn't pending although the answer was no. "changed" was altered on 1 February,
  // after its answer, so it is asked again. "never" has no answer at all and is pending.
  Answer("GET /api/v1/consents", {200, R"([
      {"IdConsent": "refused", "Title": "A", "LastModificationDate": "2024-01-01T00:00:00"},
      {"IdConsent": "changed", "Title": "B", "LastModificationDate": "2024-02-01T00:00:00"},
      {"IdConsent": "never", "Title": "C", "LastModificationDate": "2024-01-01T00:00:00"}])"});
  Answer("GET /api/v1/guests/ad-1111/consents", {200, R"([
      {"IdConsent": "refused", "Consent": false, "LastModificationDate": "2024-01-05T00:00:00"},
      {"IdConsent": "changed", "Consent": true, "LastModificationDate": "2024-01-05T00:00:00"}])"});
  auto pending = PendingConsents();
  ASSERT_TRUE(std::holds_alternative<Consents>(pending)) << std::get<std::string>(pending);
  // General and application reads share the fake's answer: each id shows twice, general first.
  std::vector<std::string> ids;
  for (const auto& c : std::get<Consents>(pending).ConsentsList) ids.push_back(c->Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"changed", "never", "changed", "never"}));
  auto reads = SeenAt("GET", "/api/v1/consents");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].params["language"], "es-ES");
  // The general read carries no clientId; only the application's read, sent second, names the app.
  EXPECT_FALSE(reads[0].params.contains("clientId"));
  EXPECT_EQ(reads[1].params["clientId"], "app-android");

  Consents answers;
  answers.ConsentsList = {
      std::make_shared<Consent>("changed", "B", base::TimePoint{}, Consent::State::Accepted),
      std::make_shared<Consent>("never", "C", base::TimePoint{}, Consent::State::NotAccepted)};
  bool done = false;
  consents_->AcceptConsents(
      answers, [&] { done = true; }, [&](const std::string& e) { FAIL() << e; });
  ASSERT_TRUE(Drive([&] { return done; }));
  auto posts = SeenAt("POST", "/api/v1/guests/ad-1111/consents");
  // Both answers travel in one request, the refusal included.
  ASSERT_EQ(posts.size(), 1u);
  // A bare array, in list order.
  EXPECT_EQ(nlohmann::json::parse(posts[0].body),
            nlohmann::json::parse(R"([{"idConsent": "changed", "Consent": true},
                                      {"idConsent": "never", "Consent": false}])"));
  // The held lists now answer without a call: exactly the two accepted.
  ClearSeen();
  std::optional<Consents> all;
  // No Drive follows, so the callback must run inside the call. An error would leave all empty and
  // fail the ASSERT.
  consents_->GetUserConsents([&](const Consents& c) { all = c; }, [](const std::string&) {});
  ASSERT_TRUE(all.has_value());
  // The two reads had brought six entries, three ids each; after the acceptance only the two in
  // answers are left.
  EXPECT_EQ(all->ConsentsList.size(), 2u);
  EXPECT_TRUE(Seen().empty());
}

TEST_F(PlxPolicyAndConsentsTest, BadRepliesReachTheErrorCallback) {
  // Each case spoils the reply of one route and keeps the defaults for the rest, so the check gets
  // as far as that route: a bad version is reached only because the policy reply is null, and a
  // bad document only because the version is good.
  struct Case {
    const char* name;
    std::string route;
    testing::CannedAnswer answer;
    bool consents;  // else the policy check
  };
  const std::string policy = std::string("GET ") + kPolicies;
  const std::string version = std::string("GET ") + kVersion;
  const std::string document = "GET /api/v1/resources/app-android/2/1";
  const std::string consents = "GET /api/v1/consents";
  const std::string states = "GET /api/v1/guests/ad-1111/consents";
  const std::vector<Case> cases = {
      {"http error", policy, {503, "busy"}, false},
      {"garbled json", policy, {200, "{\"IsActualVersion\": tru"}, false},
      {"wrong type", policy, {200, R"({"IsActualVersion": "yes"})"}, false},
      {"missing flag", policy, {200, R"({"IdUser": "ad-1111"})"}, false},
      {"not an object", version, {200, "[1, 2]"}, false},
      {"missing minor", version, {200, R"({"Major": 2})"}, false},
      {"negative version", version, {200, R"({"Major": -1, "Minor": 0})"}, false},
      {"file not base64", document, {200, Document("@@not base64@@")}, false},
      {"missing file", document, {200, R"({"Major": 2, "Minor": 1})"}, false},
      {"consents not an array", consents, {200, R"({"Data": 1})"}, true},
      {"consent without id",
       consents,
       {200, R"([{"Title": "A", "LastModificationDate": "2024-01-01"}])"},
       true},
      {"consent with bad date",
       consents,
       {200, R"([{"IdConsent": "a", "LastModificationDate": "soon"}])"},
       true},
      {"state without flag",
       states,
       {200, R"([{"IdConsent": "a", "LastModificationDate": "2024-01-01"}])"},
       true},
      {"states http error", states, {404, "gone"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case's reply. It has to run before Answer, or it would overwrite the bad
    // reply of this case.
    Defaults();
    Answer(c.route, c.answer);
    std::string error;
    if (c.consents) {
      auto result = PendingConsents();
      // ASSERT, because std::get on the wrong alternative would throw.
      ASSERT_TRUE(std::holds_alternative<std::string>(result));
      error = std::get<std::string>(result);
    } else {
      auto result = Pending();
      ASSERT_TRUE(std::holds_alternative<std::string>(result));
      error = std::get<std::string>(result);
    }
    EXPECT_FALSE(error.empty());
    // Failures must hide the waiting screen too. The counters run on over all cases, so a missed
    // hide would show in every later one.
    EXPECT_EQ(waiting_->shows, waiting_->hides);
  }
}

}  // namespace
}  // namespace zq
