#include "server/plx/local_consent_platform.h"

#include <gtest/gtest.h>

#include "account/plx/plx_legal_conditions_system.h"
#include "account/plx/plx_legal_consents_system.h"
#include "tests/account/plx/plx_fixture.h"

namespace zq {
namespace {

// The embedded default: the backend's own token function and the in-process platform.
class LocalConsentPlatformTest : public testing::PlxFixture {
 protected:
  void SetUp() override {
    PlxFixture::SetUp();
    RegisterGameServer(*backend_);
  }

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
  auto legal = std::make_shared<PlxLegalConditionsSystem>(
      config, auth, system_, [] { return *base::ParseIso8601("2024-03-01T12:00:00Z"); });
  auto consents = std::make_shared<PlxLegalConsentsSystem>(config, auth, system_);

  auto pending = Await<LegalConditionsToAccept>(
      [&](auto ok, auto fail) { legal->GetPendingLegalConditionsToAccept(ok, fail); });
  ASSERT_TRUE(pending.LegalCondition.has_value());
  EXPECT_NE(pending.LegalCondition->HtmlFile.find("Política de privacidad"), std::string::npos);
  bool accepted = false;
  legal->AcceptLegalCondition(
      *pending.LegalCondition, [&] { accepted = true; },
      [](const std::string& e) { ADD_FAILURE() << e; });
  ASSERT_TRUE(Drive([&] { return accepted; }));
  pending = Await<LegalConditionsToAccept>(
      [&](auto ok, auto fail) { legal->GetPendingLegalConditionsToAccept(ok, fail); });
  EXPECT_FALSE(pending.LegalCondition.has_value());

  Consents open =
      Await<Consents>([&](auto ok, auto fail) { consents->GetPendingConsentsToAccept(ok, fail); });
  ASSERT_EQ(open.ConsentsList.size(), 3u);
  EXPECT_EQ(open.ConsentsList[0]->Text, "Noticias y ofertas");
  open.ConsentsList[0]->Accepted = true;
  bool posted = false;
  consents->AcceptConsents(
      open, [&] { posted = true; }, [](const std::string& e) { ADD_FAILURE() << e; });
  ASSERT_TRUE(Drive([&] { return posted; }));
  consents->Reset();
  Consents left =
      Await<Consents>([&](auto ok, auto fail) { consents->GetPendingConsentsToAccept(ok, fail); });
  EXPECT_TRUE(left.ConsentsList.empty());
  Consents all = Await<Consents>([&](auto ok, auto fail) { consents->GetUserConsents(ok, fail); });
  ASSERT_EQ(all.ConsentsList.size(), 3u);
  EXPECT_TRUE(all.ConsentsList[0]->Accepted);
  EXPECT_FALSE(all.ConsentsList[1]->Accepted);
}

TEST_F(LocalConsentPlatformTest, ACallWithoutAnIssuedTokenIsRefused) {
  auto platform = LocalConsentPlatform::Serve(curl_);
  const std::string url = std::string(LocalConsentPlatform::kBaseUrl) + "/api/v1/consents";
  for (const std::string& authorization : {std::string(), std::string("Bearer forged")}) {
    engine::HttpRequest request{.url = url};
    if (!authorization.empty()) request.headers = {{"Authorization", authorization}};
    EXPECT_EQ(platform->Answer(request).status, 401) << authorization;
  }
  engine::HttpRequest request{.url = url};
  request.headers = {{"Authorization", "Bearer " + platform->IssueToken()}};
  EXPECT_EQ(platform->Answer(request).status, 200);
}

}  // namespace
}  // namespace zq
