// The album panel: the cards' order, what the player collected of a club (season and club both
// count, unknown cards are skipped), the counters and the open heights, one club open at a time
// (the other closed without animation), the unfold event with its club number, the season's
// title and the clubs' order with their gaps; the panel out of the packed "album" bundle with a
// club open and the golden picture.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/catalog/album.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "platform/engine/ui/image.h"
#include "screens/collection/album_panel_presenter.h"
#include "screens/collection/album_panel_view.h"
#include "tests/screens/collection/collection_fixture.h"
#include "tests/ui/recorded_log.h"

namespace zq {
namespace {

using Server::EMetalType;

// A catalog of the cards the test makes.
class Catalog final : public IDS_Cache_CatalogUnits {
 public:
  ZqError GetUnitBase(const std::string& id, std::shared_ptr<UnitBase>& unit) override {
    auto found = cards.find(id);
    if (found == cards.end()) return ZqError(ZqErrorCode::Unknown, "no card " + id);
    unit = found->second;
    return ZqError(ZqErrorCode::Success);
  }
  std::map<std::string, std::shared_ptr<UnitBase>> cards;
};

class AlbumPanelTest : public testing::CollectionFixture {
 protected:
  // A card of the catalog; its gold-frame stats make its power.
  std::shared_ptr<UnitBase> Card(const std::string& id, const std::string& club, EUnitType type,
                                 float stat, const std::string& year = "2026") {
    auto card = std::make_shared<UnitBase>(id, "Unit");
    card->club = club;
    card->year = year;
    card->unitType = type;
    card->alias = "P" + id;
    card->photoID = "ph_" + id;
    card->GATK = card->GDEF = card->GPASS = stat;
    catalog_->cards[id] = card;
    if (year == "2026")
      album_.AddUnitToAlbum(year, club, std::make_shared<AlbumUnit>(card, Rarity::BRONZE));
    return card;
  }

  void Show(std::vector<Server::AlbumUnitData> owned, std::vector<std::string> order,
            const std::string& seasonId = "2026") {
    Server::SeasonData data;
    data.id = seasonId;
    data.units = std::move(owned);
    auto season = std::make_shared<Season>(album_.GetSeason("2026"));
    UserAlbum album(season, data, std::make_shared<std::vector<std::string>>(std::move(order)));
    Server::AlbumConfiguration configuration;
    configuration.featureEnabled = true;
    configuration.seasonsUiConfig = {{"2026", "album_s2025"}, {"2026", "album_s2026"}};
    presenter_.ShowAlbum(album, configuration);
  }

  std::shared_ptr<AlbumClubEntryViewData> Entry(const std::string& club) {
    return model_->AlbumClubEntriesViewData[club];
  }

  std::shared_ptr<Catalog> catalog_ = std::make_shared<Catalog>();
  Album album_;
  std::shared_ptr<AlbumPanelModel> model_ = std::make_shared<AlbumPanelModel>();
  std::vector<std::shared_ptr<AlbumPanelViewParams>> shown_;
  AlbumPanelPresenter presenter_{model_, catalog_};
};

TEST_F(AlbumPanelTest, AClubShowsItsCardsInOrderWithWhatThePlayerCollected) {
  presenter_.showWindow = [this](std::shared_ptr<AlbumPanelViewParams> p) { shown_.push_back(p); };
  Card("F1", "5", EUnitType::FORWARD, 50);
  Card("G2", "5", EUnitType::GOALKEEPER, 90);
  Card("M3", "5", EUnitType::MIDFIELDER, 70);
  Card("D4", "5", EUnitType::DEFENDER, 80);
  Card("D5", "5", EUnitType::DEFENDER, 60);
  Card("X9", "8", EUnitType::FORWARD, 40);
  Card("OLD", "5", EUnitType::FORWARD, 40, "2025");  // another season's card of the club
  testing::RecordedLog log;
  Show({{"M3", EMetalType::GOLD},
        {"X9", EMetalType::SILVER},     // another club
        {"OLD", EMetalType::GOLD},      // another season
        {"NOPE", EMetalType::BRONZE}},  // unknown to the catalog
       {"5", "8"});
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(model_->IsOpen);
  EXPECT_EQ(telemetry_->albumOpenings, 1);
  EXPECT_TRUE(log.Contains(ELogUtilType::Warning, "NOPE"));

  auto club = Entry("5");
  ASSERT_NE(club, nullptr);
  std::vector<std::string> order;
  for (const auto& card : club->AlbumUnitEntriesViewData) order.push_back(card.PlayerNameText);
  // Goalkeepers first, then defenders by rising power, midfielders, forwards.
  EXPECT_EQ(order, (std::vector<std::string>{"PG2", "PD5", "PD4", "PM3", "PF1"}));
  const AlbumUnitEntryViewData& gold = club->AlbumUnitEntriesViewData[3];
  EXPECT_TRUE(gold.IsUnlocked);
  EXPECT_EQ(gold.Metal, EMetalType::GOLD);
  EXPECT_EQ(gold.PhotoId, "ph_M3");
  EXPECT_FALSE(club->AlbumUnitEntriesViewData[0].IsUnlocked);
  EXPECT_EQ(club->UnlockedUnitsCount, 1);
  EXPECT_EQ(club->TotalUnits, 5);
  EXPECT_EQ(club->UnlockedUnitsText, "1/5");
  EXPECT_EQ(club->ClubNameText, Text("album_text_club_5"));
  EXPECT_EQ(Entry("8")->UnlockedUnitsText, "1/1");
  // The last configuration of the season's id names its title.
  EXPECT_EQ(model_->SeasonText, Text("album_s2026"));
}

TEST(AlbumUnitComparerTest, PresentBeforeMissingThenPositionThenPower) {
  AlbumUnit keeper;
  keeper.unitType = EUnitType::GOALKEEPER;
  keeper.power = 90;
  AlbumUnit weakForward;
  weakForward.unitType = EUnitType::FORWARD;
  weakForward.power = 10;
  AlbumUnit strongForward = weakForward;
  strongForward.power = 20;
  struct Case {
    const AlbumUnit* a;
    const AlbumUnit* b;
    int sign;
  };
  const Case cases[] = {{&keeper, nullptr, -1},
                        {nullptr, &keeper, 1},
                        {nullptr, nullptr, 0},
                        {&keeper, &weakForward, -1},
                        {&strongForward, &keeper, 1},
                        {&weakForward, &strongForward, -1},
                        {&strongForward, &strongForward, 0}};
  for (const Case& c : cases) {
    const int got = AlbumUnitComparer::Compare(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
  }
}

TEST(AlbumClubEntryViewTest, OpenHeightIsTheCardHeightTimesTheRowsFilled) {
  EXPECT_FLOAT_EQ(AlbumClubEntryView::OpenHeight(12, 4, 310), 930);
  EXPECT_FLOAT_EQ(AlbumClubEntryView::OpenHeight(13, 4, 310), 1240);
  EXPECT_FLOAT_EQ(AlbumClubEntryView::OpenHeight(1, 4, 310), 310);
  EXPECT_FLOAT_EQ(AlbumClubEntryView::OpenHeight(0, 4, 310), 0);
  EXPECT_FLOAT_EQ(AlbumClubEntryView::OpenHeight(5, 0, 310), 0);  // a template without columns
}

TEST_F(AlbumPanelTest, OneClubIsOpenAtATimeAndEachUnfoldIsReported) {
  Card("A1", "3", EUnitType::DEFENDER, 50);
  Card("B1", "12", EUnitType::DEFENDER, 50);
  Card("C1", "x7", EUnitType::DEFENDER, 50);
  Show({{"B1", EMetalType::SILVER}}, {"3", "12", "x7"});
  auto a = Entry("3");
  auto b = Entry("12");
  a->ShowClubButtonPressed();
  EXPECT_TRUE(a->IsOpen);
  EXPECT_EQ(model_->CurrentOpenedClubId, "3");
  b->ShowClubButtonPressed();
  // A closed at once, without animation; B open.
  EXPECT_FALSE(a->IsOpen);
  EXPECT_TRUE(a->ForceAnimation);
  EXPECT_TRUE(b->IsOpen);
  // B again: closed, animated.
  b->ShowClubButtonPressed();
  EXPECT_FALSE(b->IsOpen);
  EXPECT_FALSE(b->ForceAnimation);
  // A club id that is no number reports club 0, logged.
  testing::RecordedLog log;
  Entry("x7")->ShowClubButtonPressed();
  EXPECT_TRUE(log.Contains(ELogUtilType::Warning, "x7"));
  ASSERT_EQ(telemetry_->unfolds.size(), 3u);
  EXPECT_EQ(telemetry_->unfolds[0].Id, 3);
  EXPECT_EQ(telemetry_->unfolds[0].CurrentUnits, 0);
  EXPECT_EQ(telemetry_->unfolds[1].Id, 12);
  EXPECT_EQ(telemetry_->unfolds[1].CurrentUnits, 1);
  EXPECT_EQ(telemetry_->unfolds[1].MaxUnits, 1);
  EXPECT_EQ(telemetry_->unfolds[2].Id, 0);
}

TEST_F(AlbumPanelTest, AMissingSeasonTitleAndAClubTheSeasonLacksAreLoggedAndSkipped) {
  Card("A1", "3", EUnitType::DEFENDER, 50);
  testing::RecordedLog log;
  Show({}, {"99", "3"}, "2031");
  EXPECT_EQ(model_->SeasonText, "");
  EXPECT_TRUE(log.Contains(ELogUtilType::Error, "No season found with id: 2031"));
  EXPECT_EQ(model_->ClubsOrder, std::vector<std::string>{"3"});
  EXPECT_TRUE(log.Contains(ELogUtilType::Warning, "99"));
}

TEST_F(AlbumPanelTest, ThePanelShowsTheClubsInOrderAndOpensOneWithItsCards) {
  presenter_.showWindow = [this](std::shared_ptr<AlbumPanelViewParams> p) { ui_->Show(p); };
  // Club 12: thirteen cards, two of them collected (gold and silver), one with a portrait the
  // bundle lacks.
  for (int i = 0; i < 13; ++i) {
    Card(std::to_string(1100 + i), "12", static_cast<EUnitType>(i % 4), 40.f + i);
  }
  catalog_->cards["1105"]->photoID = "no_such_portrait";
  Card("1200", "3", EUnitType::FORWARD, 60);
  Show({{"1101", EMetalType::GOLD}, {"1105", EMetalType::SILVER}}, {"12", "3"});
  engine_.RunFor(1.0);
  auto* panel = Top<AlbumPanelView>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ClubEntries().size(), 2u);
  EXPECT_EQ(panel->ClubEntries()[0]->Data()->ClubId, "12");
  EXPECT_EQ(panel->ClubEntries()[0]->CardCount(), 0u);  // closed: no cards made
  testing::Tap(panel->ClubEntries()[0]->_selectClub.Get());
  engine_.RunFor(1.0);
  ASSERT_EQ(panel->ClubEntries()[0]->CardCount(), 13u);
  ExpectGolden("album_panel_club_open");
  // Opening the other closes this one at once and recycles its cards.
  testing::Tap(panel->ClubEntries()[1]->_selectClub.Get());
  engine_.RunFor(1.0);
  EXPECT_EQ(panel->ClubEntries()[0]->CardCount(), 0u);
  EXPECT_EQ(panel->ClubEntries()[1]->CardCount(), 1u);
  // Back closes the panel.
  testing::Tap(panel->_backButton.Get());
  engine_.RunFor(1.0);
  EXPECT_FALSE(model_->IsOpen);
  EXPECT_EQ(Top<AlbumPanelView>(), nullptr);
}

}  // namespace
}  // namespace zq
