/*
 * Drives the guest login against the fixture's HTTP server and checks both the requests it
 * received and what the client kept. Each login uses a new authentication object, while storage_,
 * the advertising id, the recorded requests and the engine's clock live in the fixture and carry
 * over within a test. That is how a second start is imitated, and why tests clear the storage or
 * the recorded requests between logins. RunLogin returns the error text, which is empty on
 * success.
 */
#include "account/plx/plx_authentication_system.h"

#include <gtest/gtest.h>

#include "tests/account/plx/plx_fixture.h"

namespace zq {
namespace {

using testing::PlxFixture;
using CallType = PlxTelemetryEvent::CallType;

TEST_F(PlxFixture, FirstStartRegistersAndSavesSecondReusesNewBaseUrlRegistersAgain) {
  // First start: token, registration with the advertising id, association, save.
  auto first = MakeAuthentication(MakeConfiguration(EGameLanguages::es_ES, "ES"));
  ASSERT_EQ(RunLogin(*first), "");
  EXPECT_EQ(first->UserId(), "ad-1111");
  EXPECT_EQ(first->AdvertisementId(), "ad-1111");
  // SeenAt matches the beginning of a path, so the association's longer path is returned along
  // with the registration.
  auto registered = SeenAt("POST", "/api/v1/guests");
  ASSERT_EQ(registered.size(), 2u);  // registration, then association
  EXPECT_EQ(registered[0].path, "/api/v1/guests");
  EXPECT_EQ(registered[0].params["idClient"], "app-android");
  EXPECT_EQ(registered[0].params["idGuest"], "ad-1111");
  EXPECT_EQ(registered[0].authorization, "Bearer secret-token-1");
  EXPECT_EQ(registered[0].userAgent, "Korvanta-Android/1.4.2");
  EXPECT_EQ(registered[1].path, "/api/v1/guests/ad-1111/Apps/app-android/ad-1111");
  EXPECT_EQ(nlohmann::json::parse(registered[1].body),
            (nlohmann::json{{"EnablePushNotifications", false},
                            {"PushNotificationHandler", ""},
                            {"Type", "Phone"},
                            {"PlatformVersion", "1.4.2"}}));
  // The guest id is saved together with the base URL it was registered on. The starts below depend
  // on the pair: the same URL reuses the guest, another one registers again.
  EXPECT_EQ(storage_->values["GuestIdStoreKey"], "ad-1111");
  EXPECT_EQ(storage_->values["ServerStoreKey"], server_.Url(""));
  EXPECT_EQ(waiting_->shows, waiting_->hides);

  // Second start on the same base URL: only the token call, the saved guest, this launch's id.
  ClearSeen();
  // Changing the id before the second start tells the two values apart: the user id must come from
  // storage, the advertisement id from the device.
  advertising_->id = "ad-2222";
  auto second = MakeAuthentication(MakeConfiguration(EGameLanguages::es_ES, "ES"));
  ASSERT_EQ(RunLogin(*second), "");
  // The token call isn't among the recorded requests, so an empty list means that neither
  // registration nor association was repeated.
  EXPECT_TRUE(Seen().empty());
  EXPECT_EQ(second->UserId(), "ad-1111");
  EXPECT_EQ(second->AdvertisementId(), "ad-2222");

  // The backend names another base URL: the saved guest is not reused.
  PointTokenAt(server_.Url("/other"));
  // With tracking off no idGuest is sent, so the server names the guest itself, and that guest-1
  // also serves as the advertisement id.
  advertising_->trackingEnabled = false;
  auto third = MakeAuthentication(MakeConfiguration(EGameLanguages::es_ES, "ES"));
  ASSERT_EQ(RunLogin(*third), "");
  auto again = SeenAt("POST", "/other/api/v1/guests");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_FALSE(again[0].params.contains("idGuest"));
  EXPECT_EQ(third->UserId(), "guest-1");
  EXPECT_EQ(third->AdvertisementId(), "guest-1");
  EXPECT_EQ(storage_->values["GuestIdStoreKey"], "guest-1");
  EXPECT_EQ(storage_->values["ServerStoreKey"], server_.Url("/other"));
}

TEST_F(PlxFixture, AFailedAssociationSavesNoGuestAndReportsTheError) {
  // Registration itself still succeeds and only the step after it fails. The guest must be saved
  // after the association, or the next start would reuse a guest that was never associated.
  Answer("POST /api/v1/guests/ad-1111/Apps/app-android/ad-1111", {500, "{\"error\":\"down\"}"});
  auto auth = MakeAuthentication(MakeConfiguration(EGameLanguages::en_GB, ""));
  const std::string error = RunLogin(*auth);
  EXPECT_NE(error.find("down"), std::string::npos) << error;
  EXPECT_FALSE(storage_->values.contains("GuestIdStoreKey"));
  // The waiting display has to be hidden on the error path too, once for each time it was shown.
  EXPECT_EQ(waiting_->shows, waiting_->hides);
}

TEST_F(PlxFixture, LanguageAndCountryAreSentAsTheTablesMapThem) {
  struct Case {
    EGameLanguages language;
    std::string country;
    std::string languageCode;
    std::string countryCode;
  };
  // The language code doesn't simply follow the enum name: en_GB is sent as en-US. Countries are
  // sent in lower case, and a missing one is sent as an empty string instead of being left out.
  const std::vector<Case> cases = {
      {EGameLanguages::en_GB, "GB", "en-US", "gb"}, {EGameLanguages::es_ES, "ES", "es-ES", "es"},
      {EGameLanguages::it_IT, "IT", "it-IT", "it"}, {EGameLanguages::fr_FR, "FR", "fr-FR", "fr"},
      {EGameLanguages::de_DE, "DE", "de-DE", "de"}, {EGameLanguages::pt_BR, "BR", "pt-BR", "br"},
      {EGameLanguages::ru_RU, "RU", "ru-RU", "ru"}, {EGameLanguages::ar_AE, "AE", "ar-AE", "ae"},
      {EGameLanguages::zh_CN, "CN", "zh-CN", "cn"}, {EGameLanguages::ja_JP, "JP", "ja-JP", "jp"},
      {EGameLanguages::ko_KR, "", "ko-KR", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languageCode);
    // A guest left in storage by the previous case would be reused, and no registration would be
    // sent to check.
    storage_->values.clear();
    ClearSeen();
    auto auth = MakeAuthentication(MakeConfiguration(c.language, c.country));
    ASSERT_EQ(RunLogin(*auth), "");
    auto registration = SeenAt("POST", "/api/v1/guests");
    ASSERT_FALSE(registration.empty());
    // Index 0 is the registration; the association comes after it and has a different body.
    EXPECT_EQ(nlohmann::json::parse(registration[0].body),
              (nlohmann::json{{"Language", c.languageCode}, {"Country", c.countryCode}}));
  }
}

TEST_F(PlxFixture, TheTokenIsReusedWithinItsLifeAndRenewed1000SecondsBeforeItsEnd) {
  auto auth = MakeAuthentication(MakeConfiguration(EGameLanguages::en_GB, ""));
  ASSERT_EQ(RunLogin(*auth), "");
  // The login has already fetched one token, so the counts below start from 1.
  ASSERT_EQ(tokens_, 1);
  auto getToken = [&] {
    std::optional<AccessToken> token;
    auth->GetAccessToken([&](const AccessToken& t) { token = t; },
                         [&](const std::string& e) { ADD_FAILURE() << e; });
    EXPECT_TRUE(Drive([&] { return token.has_value(); }));
    return token.value_or(AccessToken{});
  };
  // Lifetime 3600 s: still valid 2599 s on (1001 s before its end).
  engine_.AdvanceClock(2599);
  // 3600 - 2599 leaves 1001 s, just above the 1000 s margin, so no new token is requested. Two
  // seconds later 999 s are left.
  EXPECT_EQ(getToken().Token, "secret-token-1");
  EXPECT_EQ(tokens_, 1);
  // 999 s before its end it counts as expired and is renewed.
  engine_.AdvanceClock(2);
  EXPECT_EQ(getToken().Token, "secret-token-2");
  // A second request right after the renewal gets the same token, so the new expiry was stored
  // along with it; the count stays at 2.
  EXPECT_EQ(getToken().Token, "secret-token-2");
  EXPECT_EQ(tokens_, 2);
  // A restart empties the token: the next request renews it.
  auth->Reset();
  // The clock hasn't moved since the last renewal, so it is the reset and not the expiry that
  // forces the third token.
  EXPECT_EQ(getToken().Token, "secret-token-3");
}

TEST_F(PlxFixture, IdsAreEncodedInUrlsAndTheTokenReachesNoTelemetry) {
  // The id holds characters that separate parts of a URL. Unencoded, the slashes would add path
  // segments, the question mark and ampersand would add parameters, and the hash would cut off the
  // rest.
  advertising_->id = "x/../y?idClient=evil&GuestId#";
  auto auth = MakeAuthentication(MakeConfiguration(EGameLanguages::en_GB, ""));
  ASSERT_EQ(RunLogin(*auth), "");
  auto posts = SeenAt("POST", "/api/v1/guests");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].path, "/api/v1/guests");
  EXPECT_EQ(posts[0].params["idClient"], "app-android");
  // params holds decoded values, so the id must come back exactly as it was set; target below is
  // the raw text, where the escapes are visible.
  EXPECT_EQ(posts[0].params["idGuest"], advertising_->id);
  // The association's path keeps its five segments; the id stays one segment.
  EXPECT_EQ(posts[1].target.find("/api/v1/guests/x%2F..%2Fy%3FidClient%3Devil%26GuestId%23/Apps/"),
            0u)
      << posts[1].target;
  // Without this check the loop would pass on an empty list and prove nothing.
  ASSERT_FALSE(telemetry_->events.empty());
  for (const PlxTelemetryEvent& event : telemetry_->events) {
    EXPECT_EQ(event.Info.find("secret-token"), std::string::npos) << event.ToString();
  }
  // Two POSTs were sent but only one is counted under this name, so the association isn't reported
  // as a registration.
  EXPECT_EQ(telemetry_->Count("RegisterGuestCommand", CallType::Request), 1);
  EXPECT_EQ(telemetry_->Count("RegisterGuestCommand", CallType::Response), 1);
  EXPECT_EQ(telemetry_->Count("GetAccessTokenCommand", CallType::Response), 1);
}

TEST_F(PlxFixture, UpdateUserDataPutsTheLanguageAndCountry) {
  auto config = MakeConfiguration(EGameLanguages::fr_FR, "FR");
  auto auth = MakeAuthentication(config);
  // The login has to come first: the PUT goes to the guest's own path, which needs the user id it
  // sets.
  ASSERT_EQ(RunLogin(*auth), "");
  bool done = false;
  auth->UpdateUserData([&] { done = true; }, [&](const std::string& e) { FAIL() << e; });
  ASSERT_TRUE(Drive([&] { return done; }));
  auto puts = SeenAt("PUT", "/api/v1/guests/ad-1111");
  // One PUT is enough; the body has the same two fields, mapped the same way, as the registration.
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].params["idClient"], "app-android");
  EXPECT_EQ(nlohmann::json::parse(puts[0].body),
            (nlohmann::json{{"Language", "fr-FR"}, {"Country", "fr"}}));
  EXPECT_EQ(waiting_->shows, waiting_->hides);
}

}  // namespace
}  // namespace zq
