/*
 * Checks that setting up a match stores a navigation link that leads from the home scene back to
 * the panel the match belongs to. Each test passes a match type, a resumed flag and extra JSON
 * text to one use case, then reads the outcome from two caches found through the instance locator.
 * Those caches are shared state, so the fixture clears the locator after each test.
 */
#include "economy/match/uc_set_match_deep_link.h"

#include <gtest/gtest.h>

#include "backend/competitions/r_tours.h"
#include "economy/navigation/ds_cache_navigation.h"
#include "frame/locator/unique_instance_locator.h"
#include "records/record.h"
#include "records/tour_records.h"
#include "ui/presenters/competition_panel_params.h"

namespace zq {
namespace {

class MatchDeepLinkTest : public ::testing::Test {
 protected:
  void TearDown() override { UniqueInstanceLocator::ClearAll(); }

  std::shared_ptr<DS_Cache_Navigation> Navigation() {
    return UniqueInstanceLocator::GetClass<DS_Cache_Navigation>();
  }
  std::string LastPlayedTour() {
    return UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->GetLastPlayedTour();
  }
  DeepLinkInfo HomeLink() { return Navigation()->GetDeepLink(UC_SetMatchDeepLink::kHomeScene); }

  UC_SetMatchDeepLink deepLink;
  const std::string tourT2 = R"({"id":"T2","difficulty":2,"stage":3})";
};

TEST_F(MatchDeepLinkTest, ATourOrLeagueMatchLeavesTheWayBackToItsPanel) {
  EXPECT_TRUE(deepLink.SetMatchData(Server::EMatchType::EXIBITION, false, "").IsSuccess());
  EXPECT_FALSE(Navigation()->GotDeepLink());

  ASSERT_TRUE(deepLink.SetMatchData(Server::EMatchType::TOUR, false, tourT2).IsSuccess());
  DeepLinkInfo link = HomeLink();
  EXPECT_EQ(link.paramType, "TourPanelParams");
  // The cast gives null unless the stored object really is a TourPanelParams, so the assertion has
  // to come before the first use of params.
  auto params = std::dynamic_pointer_cast<TourPanelParams>(link.uiParams);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->AssetName(), "ToursPanel");
  Server::Result<Server::TourFullId> carried =
      Server::ParseJsonText<Server::TourFullId>(params->DeepLinkInfo());
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->id, "T2");
  EXPECT_EQ(carried->stage, 3);
  EXPECT_EQ(LastPlayedTour(), "");  // only a resumed match names the last played tour

  ASSERT_TRUE(deepLink.SetMatchData(Server::EMatchType::TOUR, true, tourT2).IsSuccess());
  EXPECT_EQ(LastPlayedTour(), "T2");

  // One link per destination: the league's replaces the tour's.
  ASSERT_TRUE(deepLink.SetMatchData(Server::EMatchType::LEAGUE, false, "{}").IsSuccess());
  link = HomeLink();
  EXPECT_EQ(link.paramType, "IShowLeaguesPanel");
  EXPECT_EQ(link.uiParams, nullptr);
  Navigation()->RemoveDeepLink(UC_SetMatchDeepLink::kHomeScene);
  EXPECT_FALSE(Navigation()->GotDeepLink());
}

TEST_F(MatchDeepLinkTest, AnUnknownTypeOrUnreadableTourStoresNothing) {
  // A league link is stored first as a marker: a refused call that overwrote or cleared it would
  // show in paramType.
  ASSERT_TRUE(deepLink.SetMatchData(Server::EMatchType::LEAGUE, false, "").IsSuccess());
  struct Case {
    const char* name;
    Server::EMatchType type;
    std::string extra;
  };
  const Case cases[] = {
      {"a match type this client does not know", static_cast<Server::EMatchType>(7), tourT2},
      {"tour extra data that is not JSON", Server::EMatchType::TOUR, "T2"},
      {"tour extra data of the wrong shape", Server::EMatchType::TOUR, R"({"id":5})"},
      {"tour extra data without an id", Server::EMatchType::TOUR, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The resumed flag is true here, the case that names the last played tour, so an empty name
    // shows that a refused call leaves that cache alone too.
    EXPECT_FALSE(deepLink.SetMatchData(c.type, true, c.extra).IsSuccess());
    EXPECT_EQ(HomeLink().paramType, "IShowLeaguesPanel");
    EXPECT_EQ(LastPlayedTour(), "");
  }
}

}  // namespace
}  // namespace zq
