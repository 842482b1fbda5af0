#include "analytics/playfab/playfab_analytics_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/analytics/reporting_fixture.h"

namespace zq {
namespace {

using Strings = std::vector<std::string>;
using testing::FakeStoreItem;

// "name {Key=value, Key=value}": the event as the backend receives it, keys in their order.
std::string Show(const PlayFabAnalyticsEvent& e) {
  std::string text = e.eventName + " {";
  for (size_t i = 0; i < e.data.size(); ++i) {
    text += (i ? ", " : "") + e.data[i].first + "=" + e.data[i].second;
  }
  return text + "}";
}

class PlayFabAnalyticsServiceTest : public ::testing::Test {
 protected:
  std::shared_ptr<testing::ListingTelemetrySystem> telemetry_ =
      std::make_shared<testing::ListingTelemetrySystem>();
  Strings sent_;
  PlayFabAnalyticsService service_{
      telemetry_, [this](const PlayFabAnalyticsEvent& e) { sent_.push_back(Show(e)); }};
};

TEST_F(PlayFabAnalyticsServiceTest, EachEventIsSentWithItsNameAndOrderedValues) {
  auto item = std::make_shared<FakeStoreItem>("gems_pack_2", 120, "0,99 €", 0.99f, true);
  auto other = std::make_shared<FakeStoreItem>("gems_pack_1", 50, "0,49 €", 1.75f, false);
  PlayerAlbumClubUnfoldTelemetryEvent unfold({.Id = 12, .CurrentUnits = 3, .MaxUnits = 18});
  struct Case {
    std::function<void(ITelemetryDispatcher&)> raise;
    std::string expected;
  };
  auto raise = [](auto event) { return [event](ITelemetryDispatcher& d) { d.Dispatch(event); }; };
  const std::vector<Case> cases{
      {raise(RealMoneyPurchaseTelemetryEvent(testing::StarterPack())),
       "player_purchased_real_money {PackId=starter_pack, ReceiptId=GPA.1234, Revenue=4.99, "
       "IsoCurrencyCode=EUR}"},
      {raise(SoftCurrencyPurchaseTelemetryEvent(item)),
       "player_purchased_credits {PackId=gems_pack_2, Reward=120, Cost=0,99 €}"},
      {raise(CompletedMainTutorialTelemetryEvent()), "player_completed_main_tutorial {}"},
      {raise(CompletedTutorialStepTelemetryEvent("FirstMatch", "")),
       "player_completed_tutorial_step {Chapter=FirstMatch, Step=}"},
      {raise(CompletedTutorialChapterTelemetryEvent("FirstMatch")),
       "player_completed_tutorial_chapter {Chapter=FirstMatch}"},
      {raise(PlxTelemetryEvent("zq::PlxRegisterGuest", PlxTelemetryEvent::CallType::Error, "409")),
       "marvento_plx_event {Caller=PlxRegisterGuest, Type=Error, Info=409}"},
      {raise(ExceptionTelemetryEvent(
           ZqError(ZqErrorCode::NotEnoughtCurrency, "gems", Server::EErrorCodes::INVALID_INPUT))),
       "exception_event {ErrorCode=NotEnoughtCurrency, ErrorDetails=gems, "
       "ServerError=INVALID_INPUT}"},
      {raise(RateMyAppTelemetryEvent(RateMyAppTelemetryEvent::Rated::No)),
       "player_rate_my_app_pop_up {Rated=False}"},
      {raise(RateMyAppTelemetryEvent(RateMyAppTelemetryEvent::Rated::Yes)),
       "player_rate_my_app_pop_up {Rated=True}"},
      {raise(ShowAdHocPopupTelemetryEvent(StorePlacement::AdHocEnergy, other, item, item)),
       "player_ad_hoc_store_pop_up {PopUpOrigin=AdHocEnergy, Pack1_Id=gems_pack_1, "
       "Pack1_Revenue=1, Pack1_IsOffer=False, Pack1_Reward=50, Pack2_Id=gems_pack_2, "
       "Pack2_IsOffer=True, Pack2_Revenue=0, Pack2_Reward=120, PackSelected_Id=gems_pack_2, "
       "PackSelected_IsOffer=True, PackSelected_Revenue=0, PackSelected_Reward=120, "
       "HasSelectedPack=True}"},
      {raise(PlayerWatchedUpdateAppTelemetryEvent("1.4.2", "1.5.0")),
       "player_watched_update_app {CurrentVersion=1.4.2, VersionToUpdate=1.5.0}"},
      {raise(PlayerPressedUpdateAppTelemetryEvent("1.4.2", "1.5.0")),
       "player_pressed_update_app {CurrentVersion=1.4.2, VersionToUpdate=1.5.0}"},
      {raise(PlayerLeagueRewardsSectionTelemetryEvent("L1", "Gold", -1, 7,
                                                      LeagueRewardTabs::Rewards, false)),
       "player_league_rewards_section {LeagueID=L1, LeagueTier=Gold, Section=Rewards}"},
      {raise(PlayerLeagueRewardsSectionTelemetryEvent("L1", "Gold", 2, 7,
                                                      LeagueRewardTabs::Leaderboard, false)),
       "player_league_rewards_section {LeagueID=L1, LeagueTier=Gold, Section=Leaderboard, "
       "ClassificationTier=2}"},
      {raise(PlayerLeagueRewardsSectionTelemetryEvent("L1", "Gold", 2, 7,
                                                      LeagueRewardTabs::Milestones, true)),
       "player_league_rewards_section {LeagueID=L1, LeagueTier=Gold, Section=Milestones, "
       "ClassificationRank=7}"},
      {raise(PlayerMarketSectionsTelemetryEvent(ETabNames::Gacha_Standard)),
       "player_market_sections {Section=Gacha_Standard}"},
      {raise(PlayerAlbumSectionTelemetryEvent()), "player_album_section {}"},
      {raise(unfold), "player_album_club_unfold {ClubId=12, CurrentUnits=3, MaxUnits=18}"},
      {raise(AbPanelShownTelemetryEvent("12.5 MB")), "ab_panel_shown {SizeToDownload=12.5 MB}"},
      {raise(AbPanelPlayerActionTelemetryEvent(true, "12.5 MB")),
       "ab_panel_player_action_yes {SizeToDownload=12.5 MB}"},
      {raise(AbPanelPlayerActionTelemetryEvent(false, "12.5 MB")),
       "ab_panel_player_action_no {SizeToDownload=12.5 MB}"},
      {raise(PlayerDownloadedAllAbTelemetryEvent("3 MB")),
       "player_downloaded_all_ab {SizeToDownload=3 MB}"},
      {raise(SetUserNameFailedTelemetryEvent("Pepe", 2, "NameNotAvailable")),
       "set_username_failed {RepeatedName=Pepe, SetUserNameFailedAttempts=2, "
       "Error=NameNotAvailable}"},
      {raise(LoadingStepCompletedTelemetryEvent("P_HomeScene")),
       "loading_step_completed_P_HomeScene {}"},
      {raise(BannerActionTelemetryEvent("starter")), "banner_action {BannerId=starter}"},
      {raise(SetUserNameSuccessTelemetryEvent("Pepe10")),
       "set_username_success {CorrectUserName=Pepe10}"},
      {raise(AdNotAvailableButRewardGivenTelemetryEvent()), "player_reward_with_no_ad {}"},
      {raise(AnnouncementReadTelemetryEvent("a1", "News")),
       "announcement_read {AnnouncementId=a1, AnnouncementTitle=News}"},
      {raise(AnnouncementActionCompletedTelemetryEvent("a1", "News")),
       "announcement_action_completed {AnnouncementId=a1, AnnouncementTitle=News}"},
      {raise(AbAutoDownloadTelemetryEvent("8 MB")), "ab_auto_download {SizeToDownload=8 MB}"},
  };
  for (const Case& c : cases) {
    sent_.clear();
    c.raise(*telemetry_);
    EXPECT_EQ(sent_, Strings{c.expected});
  }
  // Events of the other reporters send nothing.
  sent_.clear();
  telemetry_->Dispatch(LoginTelemetryEvent("player"));
  telemetry_->Dispatch(OpenScreenTelemetryEvent("Tienda", ""));
  telemetry_->Dispatch(EndMatchTelemetryEvent());
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PlayFabAnalyticsServiceTest, SubscribesTheBackendsEventsInItsOrder) {
  EXPECT_EQ(telemetry_->subscribed, (Strings{"RealMoneyPurchaseTelemetryEvent",
                                             "SoftCurrencyPurchaseTelemetryEvent",
                                             "CompletedMainTutorialTelemetryEvent",
                                             "CompletedTutorialStepTelemetryEvent",
                                             "CompletedTutorialChapterTelemetryEvent",
                                             "PlxTelemetryEvent",
                                             "ExceptionTelemetryEvent",
                                             "RateMyAppTelemetryEvent",
                                             "ShowAdHocPopupTelemetryEvent",
                                             "PlayerWatchedUpdateAppTelemetryEvent",
                                             "PlayerPressedUpdateAppTelemetryEvent",
                                             "PlayerLeagueRewardsSectionTelemetryEvent",
                                             "PlayerMarketSectionsTelemetryEvent",
                                             "PlayerAlbumSectionTelemetryEvent",
                                             "PlayerAlbumClubUnfoldTelemetryEvent",
                                             "AbPanelShownTelemetryEvent",
                                             "AbPanelPlayerActionTelemetryEvent",
                                             "PlayerDownloadedAllAbTelemetryEvent",
                                             "SetUserNameFailedTelemetryEvent",
                                             "LoadingStepCompletedTelemetryEvent",
                                             "BannerActionTelemetryEvent",
                                             "SetUserNameSuccessTelemetryEvent",
                                             "AdNotAvailableButRewardGivenTelemetryEvent",
                                             "AnnouncementReadTelemetryEvent",
                                             "AnnouncementActionCompletedTelemetryEvent",
                                             "AbAutoDownloadTelemetryEvent"}));
  EXPECT_EQ(service_.Subscriptions(), 26u);
}

TEST_F(PlayFabAnalyticsServiceTest, AnEventThatCannotBeMappedIsDroppedAlone) {
  telemetry_->Dispatch(SoftCurrencyPurchaseTelemetryEvent(nullptr));
  telemetry_->Dispatch(RealMoneyPurchaseTelemetryEvent(PurchasedProduct{}));
  EXPECT_TRUE(sent_.empty());
  telemetry_->Dispatch(BannerActionTelemetryEvent("b"));
  EXPECT_EQ(sent_, Strings{"banner_action {BannerId=b}"});
}

}  // namespace
}  // namespace zq
