/*
 * Exercises the in-process consent platform in two ways. The first test goes through the whole
 * client path, from login to the legal conditions and consents systems, waiting for callbacks with
 * Drive. The others hand requests straight to Answer, which returns the response at once, so they
 * need no waiting. Requests carry a token the platform itself issued, and guests' answers are kept
 * in the backend's store, which is how a second platform can read what the first one was told.
 */
#include "server/plx/local_consent_platform.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "account/plx/plx_legal_conditions_system.h"
#include "account/plx/plx_legal_consents_system.h"
#include "account/plx/plx_utils.h"
#include "tests/account/plx/plx_fixture.h"

namespace zq {
namespace {

// The embedded default: the backend's own token function and the in-process platform.
class LocalConsentPlatformTest : public testing::PlxFixture {
 protected:
  // RegisterGameServer dereferences backend_, so it runs after the base fixture's own set-up.
  void SetUp() override {
    PlxFixture::SetUp();
    RegisterGameServer(*backend_);
  }

  // Turns a callback call into a returned value: start gets a success and an error callback, and
  // Drive runs until the first has stored a value. On an error the test is marked failed and a
  // default T comes back, so callers still check what they got. T can't be deduced and has to be
  // named at the call.
  template <class T, class Start>
  T Await(Start start) {
    std::optional<T> value;
    start([&](const T& v) { value = v; }, [&](const std::string& e) { ADD_FAILURE() << e; });
    EXPECT_TRUE(Drive([&] { return value.has_value(); }));
    return value.value_or(T{});
  }
};

TEST_F(LocalConsentPlatformTest, AStartUpAcceptsThePolicyAndConsentsWithoutSockets) {
  auto config = MakeConfiguration(EGameLanguages::es_ES, "ES");
  auto auth = MakeAuthentication(config);
  ASSERT_EQ(RunLogin(*auth), "");
  EXPECT_EQ(config->GeneralConfiguration.ServerUrl, LocalConsentPlatform::kBaseUrl);
  EXPECT_EQ(auth->UserId(), "ad-1111");
  // The clock function returns one fixed instant, so the outcome doesn't depend on the day the
  // test runs.
  auto legal = std::make_shared<PlxLegalConditionsSystem>(
      config, auth, system_, [] { return *base::ParseIso8601("2024-03-01T12:00:00Z"); });
  auto consents = std::make_shared<PlxLegalConsentsSystem>(config, auth, system_);

  auto pending = Await<LegalConditionsToAccept>(
      [&](auto ok, auto fail) { legal->GetPendingLegalConditionsToAccept(ok, fail); });
  ASSERT_TRUE(pending.LegalCondition.has_value());
  // The Spanish heading shows that the es_ES configuration selected the text, not just that some
  // policy was found.
  EXPECT_NE(pending.LegalCondition->HtmlFile.find("Política de privacidad"), std::string::npos);
  bool accepted = false;
  legal->AcceptLegalCondition(
      *pending.LegalCondition, [&] { accepted = true; },
      [](const std::string& e) { ADD_FAILURE() << e; });
  ASSERT_TRUE(Drive([&] { return accepted; }));
  // The same question after accepting must find nothing pending, which shows up as an empty
  // optional rather than an error.
  pending = Await<LegalConditionsToAccept>(
      [&](auto ok, auto fail) { legal->GetPendingLegalConditionsToAccept(ok, fail); });
  EXPECT_FALSE(pending.LegalCondition.has_value());

  Consents open =
      Await<Consents>([&](auto ok, auto fail) { consents->GetPendingConsentsToAccept(ok, fail); });
  ASSERT_EQ(open.ConsentsList.size(), 3u);
  EXPECT_EQ(open.ConsentsList[0]->Text, "Noticias y ofertas");
  // Only the first of the three is accepted, but the whole list is posted, so the other two go out
  // as refusals.
  open.ConsentsList[0]->Accepted = true;
  bool posted = false;
  consents->AcceptConsents(
      open, [&] { posted = true; }, [](const std::string& e) { ADD_FAILURE() << e; });
  ASSERT_TRUE(Drive([&] { return posted; }));
  consents->Reset();
  Consents left =
      Await<Consents>([&](auto ok, auto fail) { consents->GetPendingConsentsToAccept(ok, fail); });
  // Nothing is pending although two consents were refused: a refusal counts as an answer too. The
  // full list below still holds all three, with their different answers.
  EXPECT_TRUE(left.ConsentsList.empty());
  Consents all = Await<Consents>([&](auto ok, auto fail) { consents->GetUserConsents(ok, fail); });
  ASSERT_EQ(all.ConsentsList.size(), 3u);
  EXPECT_TRUE(all.ConsentsList[0]->Accepted);
  EXPECT_FALSE(all.ConsentsList[1]->Accepted);
}

TEST_F(LocalConsentPlatformTest, ACallWithoutAnIssuedTokenIsRefused) {
  auto platform = LocalConsentPlatform::Serve(curl_);
  const std::string url = std::string(LocalConsentPlatform::kBaseUrl) + "/api/v1/consents";
  // The first pass sends no Authorization header at all, the second a well-formed bearer token
  // that this platform never issued.
  for (const std::string& authorization : {std::string(), std::string("Bearer forged")}) {
    engine::HttpRequest request{.url = url};
    if (!authorization.empty()) request.headers = {{"Authorization", authorization}};
    EXPECT_EQ(platform->Answer(request).status, 401) << authorization;
  }
  engine::HttpRequest request{.url = url};
  // The same URL succeeds with an issued token, so the 401s above come from the token and not from
  // the path.
  request.headers = {{"Authorization", "Bearer " + platform->IssueToken()}};
  EXPECT_EQ(platform->Answer(request).status, 200);
}

// Calls straight to a platform, with a token it issued.
engine::HttpResponse Call(LocalConsentPlatform& platform, engine::HttpMethod method,
                          const std::string& path, const std::string& body = "") {
  engine::HttpRequest request{.url = std::string(LocalConsentPlatform::kBaseUrl) + path};
  request.method = method;
  request.body = body;
  // Each call gets a newly issued token, so no test here depends on how long a token lasts.
  request.headers = {{"Authorization", "Bearer " + platform.IssueToken()}};
  return platform.Answer(request);
}

TEST_F(LocalConsentPlatformTest, AGuestsAnswersOutliveThePlatformInTheBackendsStore) {
  using engine::HttpMethod;
  // Declared outside the block because the id has to outlive the first platform's handle.
  std::string guest;
  {
    // The store is passed by address and belongs to the backend, so it is still there when the
    // block ends and the second platform opens on it.
    auto first = LocalConsentPlatform::Serve(curl_, &backend_->Store());
    engine::HttpResponse made = Call(*first, HttpMethod::Post, "/api/v1/guests",
                                     R"({"Language": "fr-FR", "Country": "fr"})");
    ASSERT_EQ(made.status, 200);
    // The reply is a bare JSON string. Parsing strips its quotes, which would otherwise end up in
    // the paths built from the id.
    guest = nlohmann::json::parse(made.body).get<std::string>();
    ASSERT_EQ(Call(*first, HttpMethod::Post, "/api/v1/guests/" + guest + "/consents",
                   R"([{"idConsent": "marketing", "Consent": true},
                       {"idConsent": "data-sharing", "Consent": false}])")
                  .status,
              200);
    // The IsActualVersion check on the second platform relies on this accepted version 1.0.
    ASSERT_EQ(Call(*first, HttpMethod::Post, "/api/v1/guests/" + guest + "/policies",
                   R"({"MajorVersionAccepted": 1, "MinorVersionAccepted": 0})")
                  .status,
              200);
  }
  // The next run's platform, on the same store.
  auto second = LocalConsentPlatform::Serve(curl_, &backend_->Store());
  const nlohmann::json answers = nlohmann::json::parse(
      Call(*second, HttpMethod::Get, "/api/v1/guests/" + guest + "/consents").body);
  // The size is asserted first because indexing a const JSON array past its end is undefined. Note
  // that replies spell the key IdConsent, while the request above uses idConsent.
  ASSERT_EQ(answers.size(), 2u) << answers.dump();
  EXPECT_EQ(answers[0]["IdConsent"], "marketing");
  EXPECT_EQ(answers[0]["Consent"], true);
  EXPECT_EQ(answers[1]["Consent"], false);
  const nlohmann::json policy = nlohmann::json::parse(
      Call(*second, HttpMethod::Get, "/api/v1/guests/" + guest + "/policies").body);
  EXPECT_EQ(policy["IsActualVersion"], true) << policy.dump();
  // A new guest never takes the id of a kept one.
  const std::string other = nlohmann::json::parse(
      Call(*second, HttpMethod::Post, "/api/v1/guests", R"({"Language": "en-US"})").body);
  EXPECT_NE(other, guest);
  // The new guest starts with no answers, so the stored ones belong to a single guest and not to
  // the platform as a whole.
  EXPECT_EQ(nlohmann::json::parse(
                Call(*second, HttpMethod::Get, "/api/v1/guests/" + other + "/consents").body)
                .size(),
            0u);
}

TEST_F(LocalConsentPlatformTest, EveryLanguageOfTheGameHasItsOwnPolicyAndTitles) {
  auto platform = LocalConsentPlatform::Serve(curl_);
  // Joins the consent titles of one language, either the general list or the one for the app's
  // client id. The bar after each title keeps the borders visible: "AB", "C" gives "AB|C|", while
  // "A", "BC" gives "A|BC|".
  auto titles = [&](const std::string& code, bool app) {
    const std::string query = "?language=" + code + (app ? "&clientId=zq-android" : "");
    const nlohmann::json list = nlohmann::json::parse(
        Call(*platform, engine::HttpMethod::Get, "/api/v1/consents" + query).body);
    std::string joined;
    for (const nlohmann::json& consent : list) joined += consent["Title"].get<std::string>() + "|";
    return joined;
  };
  const std::string english = titles("en-US", false) + titles("en-US", true);
  std::set<std::string> seen;
  for (int32_t i = 0; i < kGameLanguagesCount; ++i) {
    const std::string code = PlxUtils::LanguageCode(static_cast<EGameLanguages>(i));
    const engine::HttpResponse policy =
        Call(*platform, engine::HttpMethod::Get,
             "/api/v1/resources/zq-android/1/0?resourceFileType=PrivacyPolicy_" + code);
    // Status 200 alone doesn't prove there is a policy, since the body may be the JSON text null;
    // both are checked.
    ASSERT_EQ(policy.status, 200) << code;
    EXPECT_NE(policy.body, "null") << code << " has no policy of its own";
    const std::string own = titles(code, false) + titles(code, true);
    if (code != "en-US") EXPECT_NE(own, english) << code << " falls back to English";
    // insert reports false when the same joined titles were seen before. Two languages mapped to
    // one code would fail here as well, so a new language needs its own code and its own titles.
    EXPECT_TRUE(seen.insert(own).second) << code << " shares its titles with another language";
  }
}

}  // namespace
}  // namespace zq
