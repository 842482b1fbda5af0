/*
 * Pins the text form of the telemetry events, the way an event finds its handler, and how store
 * items are summarised for the ad hoc popup. Events are built from plain values or a fake store
 * item and then either printed with ToString or passed to a reaction through a base reference. The
 * tests share no state, so each can be read alone. The expected strings are compared exactly,
 * including spaces and punctuation.
 */
#include "frame/telemetry/telemetry_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "frame/telemetry/base_reaction.h"

namespace zq {
namespace {

// Only id, cost, reward and the offer flag vary, as these are what the popup's packs show; the
// other getters return fixed or derived values.
class FakeStoreItem : public IStoreItem {
 public:
  FakeStoreItem(std::string id, float cost, int32_t reward, bool offer)
      : id_(std::move(id)), cost_(cost), reward_(reward), offer_(offer) {}
  std::string Id() const override { return id_; }
  std::string IconId() const override { return id_; }
  std::string Type() const override { return "HC"; }
  std::string CurrencyCode() const override { return "EUR"; }
  std::string CostText() const override { return std::to_string(cost_); }
  float Cost() const override { return cost_; }
  int32_t Reward() const override { return reward_; }
  bool IsOffer() const override { return offer_; }

 private:
  std::string id_;
  float cost_;
  int32_t reward_;
  bool offer_;
};

// Holds a factory and not an event, so that the table can be copied from an initializer list
// although unique_ptr cannot.
struct EventTextCase {
  std::function<std::unique_ptr<BaseTelemetryEvent>()> make;
  std::string text;
};

// Arguments are deduced by value and copied into the closure, so a factory can run after the table
// is built. A bare literal would be kept as a const char pointer, which is why the table wraps its
// texts in std::string.
template <class E, class... A>
std::function<std::unique_ptr<BaseTelemetryEvent>()> Make(A... args) {
  return [=] { return std::make_unique<E>(args...); };
}

TEST(TelemetryEventsTest, EveryEventPrintsItsTextForm) {
  // Objects used by several rows or too long to write inline; the factories copy them, and for
  // item they copy the shared pointer.
  ZqError error(ZqErrorCode::KeyNotFound, "no key", Server::EErrorCodes::UNKNOWN);
  PlayerAlbumClubUnfoldTelemetryEvent::Club club;
  club.Id = 7;
  club.CurrentUnits = 3;
  club.MaxUnits = 11;
  PurchasedProduct product;
  product.DefinitionId = "pack_gems_1";
  auto item = std::make_shared<FakeStoreItem>("hc_pack", 4.99f, 100, false);

  // Not every constructor argument reaches the text: the league rewards event is given a final
  // true that is not printed, and the panel shown event is given a size but prints an empty
  // string. Booleans appear as True and False, enums by name. A missing pack prints as an empty id
  // with zeros, and 4.99 prints as revenue 4.
  const std::vector<EventTextCase> cases = {
      {Make<RealMoneyPurchaseTelemetryEvent>(product), "Product: pack_gems_1"},
      {Make<SoftCurrencyPurchaseTelemetryEvent>(std::shared_ptr<const IStoreItem>(item)),
       "Item: hc_pack"},
      {Make<LoginTelemetryEvent>(std::string("ABC123")), "UserId: ABC123"},
      {Make<CompletedMainTutorialTelemetryEvent>(), ""},
      {Make<CompletedTutorialChapterTelemetryEvent>(std::string("ch1")), "Chapter: ch1"},
      {Make<CompletedTutorialStepTelemetryEvent>(std::string("ch1"), std::string("m3")),
       "Chapter: ch1, Index: m3"},
      {Make<PlxTelemetryEvent>(std::string("RegisterGuestCommand"),
                               PlxTelemetryEvent::CallType::Error, std::string("timeout")),
       "Caller: RegisterGuestCommand, Type: Error, Info: timeout"},
      {Make<ExceptionTelemetryEvent>(error),
       "ErrorCode: KeyNotFound, ErrorDetails: no key, ServerError: UNKNOWN"},
      {Make<RateMyAppTelemetryEvent>(RateMyAppTelemetryEvent::Rated::No), "Rated: No"},
      {Make<ShowAdHocPopupTelemetryEvent>(StorePlacement::AdHocEnergy,
                                          std::shared_ptr<const IStoreItem>(item),
                                          std::shared_ptr<const IStoreItem>()),
       "Origin: AdHocEnergy, ItemLeft: {Id: hc_pack, Revenue: 4, Reward: 100, IsOffer: False}, "
       "ItemRight: {Id: , Revenue: 0, Reward: 0, IsOffer: False}, "
       "ItemSelected: {Id: , Revenue: 0, Reward: 0, IsOffer: False}, HasSelectedPack: False"},
      {Make<ReEngageTelemetryEvent>(), ""},
      {Make<EndMatchTelemetryEvent>(), ""},
      {Make<PlayerWatchedUpdateAppTelemetryEvent>(std::string("1.2.3"), std::string("1.3.0")),
       "CurrentVersion: 1.2.3, VersionToUpdate: 1.3.0"},
      {Make<PlayerPressedUpdateAppTelemetryEvent>(std::string("1.2.3"), std::string("1.3.0")),
       "CurrentVersion: 1.2.3, VersionToUpdate: 1.3.0"},
      {Make<PlayerReachToLevelEvent>(12), "NewLevel: 12"},
      {Make<PlayerPlayedTourEvent>(2), "Difficulty: 2"},
      {Make<PlayerEnterOnStoreTelemetryEvent>(5), "EnteredTimes: 5"},
      {Make<PlayerWatchedAdTelemetryEvent>(-1), "NumberOfAds: -1"},
      {Make<PlayerLeagueRewardsSectionTelemetryEvent>(std::string("L1"), std::string("Gold"), 2, 17,
                                                      LeagueRewardTabs::Leaderboard, true),
       "LeagueId: L1, Tier: Gold, ClassificationTier: 2, ClassificationRank: 17, LeagueRewardTab: "
       "Leaderboard"},
      {Make<PlayerMarketSectionsTelemetryEvent>(ETabNames::Leagues_MilestoneRewards),
       "Section: Leagues_MilestoneRewards"},
      {Make<PlayerAlbumSectionTelemetryEvent>(), ""},
      {Make<PlayerAlbumClubUnfoldTelemetryEvent>(club),
       "AlbumClub: Id: 7, CurrentUnits: 3, MaxUnits: 11"},
      {Make<OpenScreenTelemetryEvent>(std::string("Splash"), std::string("")),
       "ScreenName: Splash, PlayerName: "},
      {Make<InteractionEventTelemetryEvent>(std::string("Cat"), std::string("Act"),
                                            std::string("Lab")),
       "EventCategory: Cat, EventAction: Act, EventLabel: Lab"},
      {Make<SetUserNameFailedTelemetryEvent>(std::string("bob"), 3, std::string("taken")),
       "RepeatedName: bob, SetUserNameFailedAttempts: 3 Error: taken"},
      {Make<PlayerDownloadedAllAbTelemetryEvent>(std::string("12.5 MB")),
       "SizeToDownload: 12.5 MB"},
      {Make<AbPanelPlayerActionTelemetryEvent>(true, std::string("3 MB")),
       "HasPressedToDownload: True, SizeToDownload: 3 MB"},
      {Make<AbPanelShownTelemetryEvent>(std::string("3 MB")), ""},
      {Make<LoadingStepCompletedTelemetryEvent>(std::string("P_HomeScene")),
       "StepName: P_HomeScene"},
      {Make<BannerActionTelemetryEvent>(std::string("banner_7")), "BannerId: banner_7"},
      {Make<SetUserNameSuccessTelemetryEvent>(std::string("alice")), "CorrectUserName: alice"},
      {Make<AdNotAvailableButRewardGivenTelemetryEvent>(), ""},
      {Make<AnnouncementReadTelemetryEvent>(std::string("a1"), std::string("News")),
       "AnnouncementId: a1, Title: News"},
      {Make<AnnouncementActionCompletedTelemetryEvent>(std::string("a2"), std::string("Sale")),
       "AnnouncementId: a2, Title: Sale"},
      {Make<AbAutoDownloadTelemetryEvent>(std::string("1 KB")), "SizeToDownload: 1 KB"},
  };
  // Guards the table against a row being dropped; a new event needs both a row and a higher count.
  ASSERT_EQ(cases.size(), 35u);
  for (const EventTextCase& c : cases) {
    auto e = c.make();
    // The dynamic type's name is added on failure, because several events share an expected text,
    // such as the empty one.
    EXPECT_EQ(e->ToString(), c.text) << typeid(*e).name();
  }
}

// Records which overload each event reached.
class OverloadRecorder : public BaseReaction {
 public:
  using BaseReaction::Accept;
  // Only three overloads are replaced. The using declaration above keeps the inherited ones
  // visible; without it these would hide them, and the call with a base reference would not
  // compile.
  void Accept(const RealMoneyPurchaseTelemetryEvent&) override { hits.push_back("RealMoney"); }
  void Accept(const PlayerReachToLevelEvent&) override { hits.push_back("ReachLevel"); }
  void Accept(const AbAutoDownloadTelemetryEvent&) override { hits.push_back("AutoDownload"); }
  std::vector<std::string> hits;
};

TEST(TelemetryEventsTest, VisitLandsInTheOverloadOfTheEventsOwnClass) {
  OverloadRecorder reaction;
  const PlayerReachToLevelEvent level(3);
  const AbAutoDownloadTelemetryEvent download("x");
  const RealMoneyPurchaseTelemetryEvent purchase(PurchasedProduct{});
  const EndMatchTelemetryEvent endMatch;
  // Base pointers erase the static type, so overload resolution alone cannot pick the right
  // handler; the event's own class has to be found at run time.
  for (const BaseTelemetryEvent* e :
       std::vector<const BaseTelemetryEvent*>{&level, &download, &purchase, &endMatch}) {
    reaction.Accept(*e);
  }
  // Four events give three entries: EndMatch has no override here, so it ends in the inherited
  // handler and records nothing.
  EXPECT_EQ(reaction.hits, (std::vector<std::string>{"ReachLevel", "AutoDownload", "RealMoney"}));
}

TEST(TelemetryEventsTest, AdHocPopupPacks) {
  auto left = std::make_shared<FakeStoreItem>("left", 4.99f, 50, true);
  auto right = std::make_shared<FakeStoreItem>("right", 19.99f, 300, false);

  // No selected item is passed and the right one is null. Both become default packs with an empty
  // id, and HasSelectedPack stays false.
  const ShowAdHocPopupTelemetryEvent closed(StorePlacement::Shop, left, nullptr);
  EXPECT_FALSE(closed.HasSelectedPack);
  EXPECT_EQ(closed.ItemSelected, ShowAdHocPopupTelemetryEvent::TelemetryPack());
  EXPECT_EQ(closed.ItemSelected.Id, "");
  EXPECT_EQ(closed.ItemLeft.Revenue, 4);
  EXPECT_TRUE(closed.ItemLeft.IsOffer);
  EXPECT_EQ(closed.ItemRight.Id, "");

  // Passing the right item again as the fourth argument marks it as selected; 19.99 is cut to 19,
  // not rounded to 20.
  const ShowAdHocPopupTelemetryEvent clicked(StorePlacement::HomeBanner, left, right, right);
  EXPECT_TRUE(clicked.HasSelectedPack);
  EXPECT_EQ(clicked.ItemSelected.Id, "right");
  EXPECT_EQ(clicked.ItemSelected.Revenue, 19);
  EXPECT_EQ(clicked.ItemSelected.Reward, 300);
}

// Cutting toward zero means -4.99 gives -4, where rounding down would give -5. Values beyond the
// int32 range stop at its limits, so 3e10 gives 2147483647, and NaN gives 0.
TEST(TelemetryEventsTest, PackRevenueTruncatesTowardZeroAndNeverOverflows) {
  struct Case {
    float cost;
    int32_t revenue;
  };
  for (const Case& c : {Case{4.99f, 4}, Case{-4.99f, -4}, Case{0.f, 0}, Case{3e10f, 2147483647},
                        Case{-3e10f, -2147483647 - 1}, Case{std::nanf(""), 0}}) {
    FakeStoreItem item("p", c.cost, 1, false);
    EXPECT_EQ(ShowAdHocPopupTelemetryEvent::TelemetryPack(&item).Revenue, c.revenue) << c.cost;
  }
}

TEST(TelemetryEventsTest, ExceptionEventNamesCodesThatAreNotMembersByNumber) {
  // 999 has no enumerator, so the event falls back to the number as text and the code is not lost.
  const ExceptionTelemetryEvent e(ZqError(static_cast<ZqErrorCode>(999), "d"));
  EXPECT_EQ(e.ErrorCode, "999");
  EXPECT_EQ(e.ErrorDetails, "d");
}

}  // namespace
}  // namespace zq
