// Shop, promotion, announcement, banner, album, energy, tutorial, claim, analytics and
// consent-platform token records.
#include <gtest/gtest.h>

#include "records/album_records.h"
#include "records/announcement_records.h"
#include "records/energy_records.h"
#include "records/plx_token_records.h"
#include "records/promotion_records.h"
#include "records/shop_records.h"
#include "records/tutorial_records.h"
#include "tests/records/fixture.h"

namespace zq::Server {
namespace {

using testing_fixtures::Bad;
using testing_fixtures::BadValueCase;
using testing_fixtures::RoundTrip;
using testing_fixtures::RoundTripCase;

// The large mixed fixture is read from disk once, and the tests below take their entries from it
// by key.
const nlohmann::json& ServiceFixture() {
  static const nlohmann::json fixture =
      testing_fixtures::LoadRecordFixture("shop_promotion_misc.json");
  return fixture;
}

class ServiceRoundTrip : public testing::TestWithParam<RoundTripCase> {};
TEST_P(ServiceRoundTrip, LosesNothing) {
  GetParam().check(ServiceFixture().at(GetParam().key));
}

// The key string must match the fixture entry exactly, including the lower-case first letter of
// energyRefillVideoWatchedResponse. The type in angle brackets decides which record reads the
// entry, so the two have to be changed together.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceRoundTrip,
    testing::Values(
        RoundTrip<ShopCurrencyPurchaseRequest>("ShopCurrencyPurchaseRequest"),
        RoundTrip<UpdateStorePackRequest>("UpdateStorePackRequest"),
        RoundTrip<StorePacks>("StorePacks"),
        RoundTrip<ConsumeDropTablesResponse>("ConsumeDropTablesResponse"),
        RoundTrip<ConsumeMultipleResumeRewardsResponse>("ConsumeMultipleResumeRewardsResponse"),
        RoundTrip<Promotion>("Promotion"),
        RoundTrip<PromotionRedeemCodeRequest>("PromotionRedeemCodeRequest"),
        RoundTrip<PromotionRedeemCodeResponse>("PromotionRedeemCodeResponse"),
        RoundTrip<AnnouncementsData>("AnnouncementsData"),
        RoundTrip<MarkAnnouncementAsReadRequest>("MarkAnnouncementAsReadRequest"),
        RoundTrip<MarkAnnouncementAsReadResponse>("MarkAnnouncementAsReadResponse"),
        RoundTrip<BannerConfig>("BannerConfig"),
        RoundTrip<AlbumConfiguration>("AlbumConfiguration"),
        RoundTrip<GetUserAlbumDataResponse>("GetUserAlbumDataResponse"),
        RoundTrip<EnergyRefillConfiguration>("EnergyRefillConfiguration"),
        RoundTrip<EnergyRefillState>("EnergyRefillState"),
        RoundTrip<EnergyRefillWithCurrencyRequest>("EnergyRefillWithCurrencyRequest"),
        RoundTrip<EnergyRefillWithCurrencyResponse>("EnergyRefillWithCurrencyResponse"),
        RoundTrip<energyRefillVideoWatchedResponse>("energyRefillVideoWatchedResponse"),
        RoundTrip<GetUpdatedEnergyRefillStateResponse>("GetUpdatedEnergyRefillStateResponse"),
        RoundTrip<Tutorials>("Tutorials"),
        RoundTrip<CompleteTutorialChapterRequest>("CompleteTutorialChapterRequest"),
        RoundTrip<CompleteTutorialChapterResponse>("CompleteTutorialChapterResponse"),
        RoundTrip<SetProfileLanguageRequest>("SetProfileLanguageRequest"),
        RoundTrip<ClaimsCompletedRequest>("ClaimsCompletedRequest"),
        RoundTrip<ClaimGroupCompletedRequest>("ClaimGroupCompletedRequest"),
        RoundTrip<SendAnalyticEventRequest>("SendAnalyticEventRequest"),
        RoundTrip<GetPlxTokenResponse>("GetPlxTokenResponse")),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.key; });

TEST(PromotionRecords, DatabaseConnectionIsNeverKeptWrittenOrLogged) {
  Promotion promotion;
  // This entry is separate from the "Promotion" entry of the round-trip table, because that table
  // demands that nothing is lost, while this test demands that connection data is left out.
  ASSERT_TRUE(FromJson(ServiceFixture().at("PromotionFromServer"), promotion).Ok());
  EXPECT_EQ(promotion.Id, "promo_winter");
  EXPECT_EQ(promotion.CodeRegex, "^[A-Z0-9]{10}$");
  EXPECT_EQ(promotion.InternalRedeemCooldown.MaxRedeemsPerPeriod, 3);
  // Both outputs are searched because they are produced differently: a field marked secret would
  // vanish from the text form but still be written as JSON. Absence from both means the record
  // must not declare the connection at all.
  const std::string written = ToJsonText(promotion);
  const std::string text = ToText(promotion);
  for (const char* secret : {"DbConnection", "sk_live_DO_NOT_LEAK", "db.internal.example"}) {
    // The searched string is added to the failure message, since the loop would not otherwise show
    // which one was found.
    EXPECT_EQ(written.find(secret), std::string::npos) << secret;
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
}

TEST(PlxTokenRecords, AccessTokenTravelsButIsNeverInATextForm) {
  GetPlxTokenResponse response;
  ASSERT_TRUE(FromJson(ServiceFixture().at("GetPlxTokenResponse"), response).Ok());
  // The token must be readable in code and is written back as JSON below. Its value contains the
  // word "secret", which gives the search at the end of this test something to find if the token
  // leaks into a text.
  EXPECT_EQ(response.PlxResponse.access_token, "eyJhbGciOiJSUzI1NiJ9.secret.sig");
  EXPECT_EQ(response.Config.AppIds.GetAppId(), "app-android-456");
  EXPECT_EQ(ToJson(response)["PlxResponse"]["access_token"], "eyJhbGciOiJSUzI1NiJ9.secret.sig");
  // This record has its own text layout, without the braces and quotes of the general form. The
  // whole string is compared, so a new field or a changed label has to be reflected here.
  EXPECT_EQ(ToText(response),
            "PlxResponse: TokenType: Bearer, ExpiresIn: 3599, ExtExpiresIn: 3599, "
            "ExpiresOn: 1767303599, NotBefore: 1767300000, Resource: https://consent.example.org, "
            "Config: AppIds: Ios: app-ios-123, Android: app-android-456, "
            "ServerUrl: https://consent.example.org/api/, Debug: HasToCreateNewUser: False");
  // The nested token record is turned into text by itself too, because hiding the token only in
  // the outer reply would still expose it when the inner record is logged.
  for (const std::string& text : {ToText(response), ToText(response.PlxResponse)}) {
    EXPECT_EQ(text.find("secret"), std::string::npos);
  }
}

TEST(AnnouncementRecords, ActionDataIsJsonOnlyForMoveToScreen) {
  AnnouncementsData data;
  ASSERT_TRUE(FromJson(ServiceFixture().at("AnnouncementsData"), data).Ok());
  const AnnouncementAction& move = data.notRead.forceShow.at(0).action;
  // The action kind decides how data is to be read, so it is confirmed before the text is parsed
  // as a MoveToScreenAction.
  ASSERT_EQ(move.action, AnnouncementActions::MoveToScreen);
  const Result<MoveToScreenAction> target = ParseJsonText<MoveToScreenAction>(move.data);
  ASSERT_TRUE(target.Ok());
  EXPECT_EQ(target->screen, NavBarTaps::Shop);
  EXPECT_EQ(target->tab, 2);

  const AnnouncementAction& url = data.notRead.onDemand.at(0).action;
  ASSERT_EQ(url.action, AnnouncementActions::OpenUrl);
  EXPECT_EQ(url.data, "https://example.org/news/42");  // plain text, not JSON
  // Parsing a link as JSON gives an error value, not an exception, so a caller that picks the
  // wrong action kind can still recover.
  EXPECT_FALSE(ParseJsonText<MoveToScreenAction>(url.data).Ok());
  EXPECT_TRUE(data.notRead.forceShow[0].forceShow);
  EXPECT_EQ(data.read.size(), 1u);
}

TEST(AnnouncementRecords, BannerUseCasePassesItsTextsOnUnchanged) {
  BannerConfig banner;
  ASSERT_TRUE(FromJson(ServiceFixture().at("BannerConfig"), banner).Ok());
  ASSERT_EQ(banner.action.action, BannerActions::ExecuteUseCase);
  // Both fields hold JSON as text and are compared character by character. The record must not
  // parse and rewrite them, since that could change spacing or key order.
  EXPECT_EQ(banner.action.data, R"({"ClassName":"P_StarterPackPopup"})");
  EXPECT_EQ(banner.action.extraParameters, R"({"packId":"starter_pack"})");
  // The result is used without a check for success, which works here because the line above has
  // pinned the text to a valid object; code reading server data has to call Ok() first.
  EXPECT_EQ(ParseJsonText<OpenPopupActionConfig>(banner.action.data)->ClassName,
            "P_StarterPackPopup");
  // The value is written back as a string holding the same text, not as a nested object.
  EXPECT_EQ(ToJson(banner)["action"]["extraParameters"], R"({"packId":"starter_pack"})");
}

TEST(AnalyticsRecords, EventIsFixedAtConstruction) {
  SendAnalyticEventRequest named("first_open");
  // The constructor with a name alone leaves the map empty, while the second form below fills it
  // from the pairs.
  EXPECT_EQ(named.eventName, "first_open");
  EXPECT_TRUE(named.data.empty());
  SendAnalyticEventRequest full("match_end", {{"result", "victory"}, {"goals", "3"}});
  full.SetApplicationVersion("1.4.2");
  // The conversion to plain nlohmann::json gives both sides the same type, in which objects
  // compare by content whatever the key order. The order itself is checked in the next test.
  EXPECT_EQ(nlohmann::json(static_cast<const IServerRequest&>(full).RecordToJson()),
            ServiceFixture().at("SendAnalyticEventRequest"));
}

TEST(AnalyticsRecords, RequestBodyKeepsTheDeclaredKeyOrder) {
  // Base fields first, then the record's own in the order they are declared; a map's keys in
  // its own order. The argument document and the text agree.
  SendAnalyticEventRequest full("match_end", {{"result", "victory"}, {"goals", "3"}});
  full.SetApplicationVersion("1.4.2");
  // Sorted keys would put "data" before "eventName", so this text shows that declaration order is
  // kept. Inside data the map sorts its own keys, so "goals" comes before "result" although it was
  // passed second.
  const std::string expected = R"({"ApplicationVersion":"1.4.2","eventName":"match_end",)"
                               R"("data":{"goals":"3","result":"victory"}})";
  EXPECT_EQ(ToJsonText(full), expected);
  // The document seen through the interface has to give the same bytes as the direct text form, so
  // either path can produce the request body.
  EXPECT_EQ(static_cast<const IServerRequest&>(full).RecordToJson().dump(), expected);
}

TEST(AlbumAndEnergyRecords, KeysKeepTheServersSpelling) {
  GetUserAlbumDataResponse album;
  ASSERT_TRUE(FromJson(ServiceFixture().at("GetUserAlbumDataResponse"), album).Ok());
  // The misspelled member has to stay as it is, because the key in the server's JSON carries the
  // same spelling.
  EXPECT_TRUE(album.albumData.shouldShowFistTimePopUp);
  EXPECT_EQ(album.albumData.seasonData[0].units[0].metal, EMetalType::SILVER);

  GetUpdatedEnergyRefillStateResponse energy;
  // The two keys differ only in the case of their first letter. Matching is case-sensitive, so 2
  // is taken from the capitalised key and 9 is ignored as undeclared.
  // EnergyRefillWithCurrencyResponse uses the lower-case key instead, as its row in the table
  // below shows.
  ASSERT_TRUE(FromJsonText(R"({"EnergyRefillState": {"numOfAdsUsed": 2}, "energyRefillState":
                               {"numOfAdsUsed": 9}})",
                           energy)
                  .Ok());
  EXPECT_EQ(energy.EnergyRefillState.numOfAdsUsed, 2);
}

class ServiceBadValues : public testing::TestWithParam<BadValueCase> {};
TEST_P(ServiceBadValues, AreErrorValues) {
  testing_fixtures::ExpectBadValue(GetParam());
}

// Some rows fail on the form of a number, not its size: 1.7e12 is a whole value, but the exponent
// makes JSON parse it as floating point, so an integer field refuses it. The startTime row is an
// integer but exceeds the int32 maximum of 2147483647. Map entries are reported by key, as in
// data.goals, and expires_in is accepted only as text.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceBadValues,
    testing::Values(
        Bad<StorePacks>(R"({"PacksState": [{"Id": "a", "UsedCount": "1"}]})",
                        "PacksState[0].UsedCount: expected integer, got string"),
        Bad<Promotion>(R"({"NextAvailable": 1.7e12})",
                       "NextAvailable: expected integer, got number"),
        Bad<PromotionRedeemCodeResponse>(R"({"PromotionState": {"InternalCooldown": []}})",
                                         "PromotionState.InternalCooldown: expected object, got "
                                         "array"),
        Bad<AnnouncementsData>(
            R"({"notRead": {"onDemand": [{"action": {"data": {"screen": 0}}}]}})",
            "notRead.onDemand[0].action.data: expected string, got object"),
        Bad<BannerConfig>(R"({"startTime": 1767225600000})",
                          "startTime: value 1767225600000 out of range for int32"),
        Bad<GetUserAlbumDataResponse>(
            R"({"albumData": {"seasonData": [{"units": [{"metal": "GOLD"}]}]}})",
            "albumData.seasonData[0].units[0].metal: expected integer, "
            "got string"),
        Bad<EnergyRefillWithCurrencyResponse>(
            R"({"energyRefillState": {"lastTimeVideoWatched": "0"}})",
            "energyRefillState.lastTimeVideoWatched: expected "
            "integer, got string"),
        Bad<SendAnalyticEventRequest>(R"({"data": {"goals": 3}})",
                                      "data.goals: expected string, got integer"),
        Bad<GetPlxTokenResponse>(R"({"PlxResponse": {"expires_in": 3599}})",
                                 "PlxResponse.expires_in: expected string, got integer")));

}  // namespace
}  // namespace zq::Server
