/*
 * Checks the path from server records to the match's own objects: records parsed from JSON are
 * converted to cards, formations and units, then loaded into a data source that match creation
 * reads. Two kinds of bad input are kept apart: an item that cannot be read is skipped or returned
 * as an error value, while a unit with odd numbers is kept as sent with a warning. Units take
 * their stats from the balancing tables, so these are installed first, and the catalog is loaded
 * before the squad that refers to its cards. Results are checked right after each call, so
 * callbacks must run without a scheduler tick.
 */
#include "match/engine/catalog/catalog_conversions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/catalog/catalog_match_data_source.h"
#include "match/engine/gameplay/server_unit_to_unit_parser.h"
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"
#include "platform/routines/scheduler.h"
#include "tests/frame/utils/log_lines.h"
#include "tests/match/engine/balancing_fixture.h"

namespace zq {
namespace {

using namespace zq::testing;

// A fixture file by its path in the repository, wherever the test runs from.
std::string ReadFile(const std::string& path) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/" + path);
  // A missing file does not stop the test here: the text stays empty and the caller's parse check
  // fails next.
  EXPECT_TRUE(in.good()) << "missing fixture " << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The catalog and inventory of tests/fixtures/match/catalog_records.json: four good cards, three
// bad ones; three formations and one without id; four good inventory units, four with values no
// card can have and three that cannot be read (unknown card, repeated or missing instance id).
struct CatalogRecords {
  Server::SmallCatalog catalog;
  Server::SmallInventory inventory;
  // Registering the members lets FromJsonText fill both from one file.
  ZQ_RECORD(CatalogRecords, ZQ_FIELD(catalog), ZQ_FIELD(inventory))
};

CatalogRecords LoadRecords() {
  CatalogRecords records;
  auto r = Server::FromJsonText(ReadFile("tests/fixtures/match/catalog_records.json"), records);
  EXPECT_TRUE(r.Ok()) << r.ToString();
  return records;
}

// Collects the error lines written while it lives.
class ErrorLines {
 public:
  ErrorLines() {
    // The callback holds this object's address, so a copy would not receive lines and the object
    // must stay where it was built.
    handle_ = LoggerUtil::OnError.Add(
        [this](LoggerTags, const std::string& text) { lines.push_back(text); });
  }
  // Without the removal, the next error logged after the test would write into a destroyed vector.
  ~ErrorLines() { LoggerUtil::OnError.Remove(handle_); }
  bool Mentions(const std::string& fragment) const {
    for (const auto& l : lines) {
      if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  // Public so that a test can clear it between two phases and judge each by its own lines.
  std::vector<std::string> lines;

 private:
  base::EventHandle handle_;
};

class CatalogConversionsTest : public BalancingTest {
 protected:
  // Filled while the fixture is constructed, before SetUp installs the tables; reading records
  // needs no formulas. Each test gets its own copy.
  CatalogRecords records = LoadRecords();
};

TEST_F(CatalogConversionsTest, CatalogCardTakesEveryField) {
  UnitBase base;
  ASSERT_TRUE(CatalogConversions::ToUnitBase(records.catalog.units[2], base).IsSuccess());
  EXPECT_EQ(base.id, "3002");
  EXPECT_EQ(base.itemType, Item::EItemType::Unit);
  EXPECT_EQ(base.fullName(), "Anders Lund");
  EXPECT_EQ(base.photoID, "ph_3002");
  EXPECT_EQ(base.alias, "A Lund");
  EXPECT_EQ(base.year, "2026");
  EXPECT_EQ(base.collection, "base");
  // Catalog numbers as their decimal text: "7", and a fraction in its short form.
  EXPECT_EQ(base.club, "7");
  EXPECT_EQ(base.nationality, "3.5");
  EXPECT_EQ(base.unitType, EUnitType::MIDFIELDER);
  EXPECT_FLOAT_EQ(base.BPASS, 1.4f);
  EXPECT_FLOAT_EQ(base.SDEF, 1.0f);
  EXPECT_FLOAT_EQ(base.GATK, 1.1f);
  EXPECT_EQ(base.appeal, 1);
  // Converts into the base already filled from another card, so club going from 7 to 12 and appeal
  // from 1 to 2 also shows that old values are overwritten.
  ASSERT_TRUE(CatalogConversions::ToUnitBase(records.catalog.units[1], base).IsSuccess());
  EXPECT_EQ(base.club, "12");
  EXPECT_FLOAT_EQ(base.XPMod, 0.5f);
  EXPECT_EQ(base.appeal, 2);
}

TEST_F(CatalogConversionsTest, BadCatalogCardsAreErrorValues) {
  UnitBase base;
  ZqError e = CatalogConversions::ToUnitBase(records.catalog.units[4], base);
  EXPECT_EQ(e.errorCode, ZqErrorCode::SettingUnitCatalogFailed);
  // The details must name both the card and the offending value, since the error code alone is the
  // same for different faults.
  EXPECT_NE(e.errorDetails.find("3004"), std::string::npos) << e.errorDetails;
  EXPECT_NE(e.errorDetails.find("type 7"), std::string::npos) << e.errorDetails;
  e = CatalogConversions::ToUnitBase(records.catalog.units[6], base);
  EXPECT_EQ(e.errorCode, ZqErrorCode::SettingUnitCatalogFailed);
}

TEST_F(CatalogConversionsTest, FormationFromItsCatalogRecord) {
  std::vector<std::string> asked;
  // Records each key it is asked for, so the test can check below that one lookup is made and that
  // its key is "formation_" followed by the id.
  Formation::TextLookup localize = [&asked](const std::string& key) {
    asked.push_back(key);
    return "Four four two";
  };
  std::shared_ptr<Formation> f;
  ASSERT_TRUE(
      CatalogConversions::ToFormation(records.catalog.formations[0], localize, f).IsSuccess());
  EXPECT_EQ(f->id, "4000");
  EXPECT_EQ(f->itemType, Item::EItemType::Formation);
  EXPECT_EQ(f->positions, "110011000001101100000101");
  // Slot i is usable when character i of the mask is 1, so the ten ones of the 24 characters give
  // these ten indexes.
  EXPECT_EQ(f->validPositionIndexes(), (std::vector<int>{0, 1, 4, 5, 11, 12, 14, 15, 21, 23}));
  EXPECT_TRUE(f->IsValidPosition(21));
  EXPECT_FALSE(f->IsValidPosition(2));
  EXPECT_EQ(asked, (std::vector<std::string>{"formation_4000"}));
  EXPECT_EQ(f->localizedName, "Four four two");
  ASSERT_EQ(f->slotsOffset.size(), 24u);
  // Slot 3 is 0 in the mask and still has its offset: offsets are held for the 24 slots, not just
  // for the usable ones.
  EXPECT_EQ(f->slotsOffset[3], (SlotOffset{-0.2f, 0.15f}));
  ASSERT_EQ(f->synergies().size(), 2u);
  EXPECT_TRUE(f->synergies()[0].IsValid());
  EXPECT_TRUE(f->synergies()[1].IsValid());
  // The casts check which modifier class was built from each rule; IsValid alone would also accept
  // a rule of the wrong kind.
  EXPECT_NE(dynamic_cast<PositionMultiplyStatModifier*>(f->synergies()[0].modifier.get()), nullptr);
  EXPECT_NE(dynamic_cast<AreaAddStatModifier*>(f->synergies()[1].modifier.get()), nullptr);
  // Without a lookup the name stays empty.
  ASSERT_TRUE(
      CatalogConversions::ToFormation(records.catalog.formations[0], nullptr, f).IsSuccess());
  EXPECT_EQ(f->localizedName, "");
}

TEST_F(CatalogConversionsTest, FormationFaultsAreLoggedAndKeepTheRest) {
  ErrorLines errors;
  std::shared_ptr<Formation> f;
  // Unknown condition type and unreadable data: those rules stay, inactive; the third is read.
  ASSERT_TRUE(
      CatalogConversions::ToFormation(records.catalog.formations[2], nullptr, f).IsSuccess());
  // Broken rules keep their place in the list, so the indexes in the log messages match those of
  // the record. Dropping them would move the good rule from 2 to 0.
  ASSERT_EQ(f->synergies().size(), 3u);
  EXPECT_FALSE(f->synergies()[0].IsValid());
  EXPECT_FALSE(f->synergies()[1].IsValid());
  EXPECT_TRUE(f->synergies()[2].IsValid());
  EXPECT_TRUE(errors.Mentions("4002")) << ::testing::PrintToString(errors.lines);
  EXPECT_TRUE(errors.Mentions("synergies[0]"));
  EXPECT_TRUE(errors.Mentions("synergies[1]"));
  EXPECT_FALSE(errors.Mentions("synergies[2]"));
  // A 16-character mask: the missing slots are unusable.
  ASSERT_TRUE(
      CatalogConversions::ToFormation(records.catalog.formations[1], nullptr, f).IsSuccess());
  // Sixteen characters cover slots 0 to 15. Compared with the full mask above, the usable slots 21
  // and 23 are lost.
  EXPECT_EQ(f->validPositionIndexes(), (std::vector<int>{0, 1, 4, 5, 11, 12, 14, 15}));
  // No id: an error value.
  EXPECT_EQ(CatalogConversions::ToFormation(records.catalog.formations[3], nullptr, f).errorCode,
            ZqErrorCode::SettingFormationCatalogFailed);
}

TEST_F(CatalogConversionsTest, OwnedUnitFromTheInventory) {
  UnitBase base;
  // The inventory unit names only its card, so the card's base is converted first and passed in.
  ASSERT_TRUE(CatalogConversions::ToUnitBase(records.catalog.units[3], base).IsSuccess());
  std::shared_ptr<Unit> unit;
  // I-04: level 1, metal bronze, frame gold, 5 stars.
  ASSERT_TRUE(CatalogConversions::ToUnit(records.inventory.units[3], base, unit).IsSuccess());
  EXPECT_EQ(unit->instanceId, "I-04");
  EXPECT_EQ(unit->id, "3003");
  // Frame and metal differ on purpose: if the conversion swapped them, these two checks would
  // fail.
  EXPECT_EQ(unit->metal, Rarity::BRONZE);
  EXPECT_EQ(unit->frame, Rarity::GOLD);
  EXPECT_EQ(unit->star, 5);
  // The maximum level is ten per star, 10 * 5 = 50.
  EXPECT_EQ(unit->levelMax, 50);
  EXPECT_FLOAT_EQ(unit->GetATKModifier(), 1.7f);  // the gold frame's modifier
  // The same card as a server unit record reads the same.
  Server::Unit record;
  record.unitId = "3003";
  record.instanceId = "I-04";
  record.level = 1;
  record.star = 5;
  record.frame = Server::EMetalType::GOLD;
  record.metal = Server::EMetalType::BRONZE;
  std::shared_ptr<Unit> fromRecord;
  ASSERT_TRUE(CatalogConversions::ToUnit(record, base, fromRecord).IsSuccess());
  // Both overloads must lead to the same stats. Since 1 is the floor the formulas give when a
  // table entry is missing, a value above 1 shows that the tables were really used.
  for (EStatType s : Unit::allStats) {
    EXPECT_EQ(unit->GetStatBaseValue(s), fromRecord->GetStatBaseValue(s));
    EXPECT_GT(unit->GetStatBaseValue(s), 1);
  }
  EXPECT_EQ(unit->xpMax, fromRecord->xpMax);
}

TEST_F(CatalogConversionsTest, ImpossibleProgressionIsDescribed) {
  struct Case {
    int level, xp, star, frame, metal;
    const char* fragment;  // empty: fits a card
  };
  // The level limit depends on the stars: 10 fits one star and 11 does not, while 50 needs five.
  // With 2147483647 stars the product 10 * star would not fit an int, yet the text must still name
  // the star. The last row breaks each value at once and fixes the order of the parts: star,
  // level, xp, frame, metal. With impossible stars the level limit is worded as "10 x stars"
  // instead of a number.
  const Case cases[] = {
      {1, 0, 1, 1, 1, ""},
      {10, 0, 1, 3, 3, ""},
      {50, 99, 5, 2, 2, ""},
      {0, 0, 1, 1, 1, "level 0"},
      {11, 0, 1, 1, 1, "level"},
      {1, 0, 0, 1, 1, "star 0"},
      {1, 0, 6, 1, 1, "star 6"},
      {1, -1, 1, 1, 1, "xp -1"},
      {1, 0, 1, 0, 1, "frame 0"},
      {1, 0, 1, 4, 1, "frame 4"},
      {1, 0, 1, 1, 0, "metal 0"},
      {1, 0, 2147483647, 1, 1, "star"},
      {2147483647, 0, 2147483647, 1, 1, "star 2147483647 is outside 1..5"},
      {0, -3, 7, 9, 0,
       "star 7 is outside 1..5, level 0 is outside 1..10 x stars, xp -3 is "
       "negative, frame 9 is not 1, 2 or 3, metal 0 is not 1, 2 or 3"},
  };
  for (const Case& c : cases) {
    std::string bad = CatalogConversions::CheckProgression(
        c.level, c.xp, c.star, static_cast<Server::EMetalType>(c.frame),
        static_cast<Server::EMetalType>(c.metal));
    // Searching for an empty fragment succeeds in whatever text is given, so the fitting rows
    // compare the whole result with an empty string instead.
    if (*c.fragment == '\0') {
      EXPECT_EQ(bad, "") << c.level << "/" << c.star;
    } else {
      EXPECT_NE(bad.find(c.fragment), std::string::npos) << bad;
    }
  }
}

TEST_F(CatalogConversionsTest, LoadingSkipsUnreadableItemsAndKeepsOddValues) {
  CatalogMatchDataSource source;
  ErrorLines errors;
  // Loading returns the number of items skipped, not the number loaded, so 0 means that nothing
  // was left out.
  EXPECT_EQ(source.LoadCatalog(records.catalog), 4);  // 3 cards and 1 formation
  EXPECT_EQ(source.UnitCount(), 4u);
  EXPECT_EQ(source.FormationCount(), 3u);
  // The first of a repeated id stays.
  ASSERT_NE(source.FindUnitBase("3000"), nullptr);
  // The first card of the id is the one kept; a later one is logged and does not replace it.
  EXPECT_EQ(source.FindUnitBase("3000")->name, "Iker");
  EXPECT_EQ(source.FindUnitBase("3004"), nullptr);
  EXPECT_TRUE(errors.Mentions("3004"));
  EXPECT_TRUE(errors.Mentions("3000 repeated"));

  // Drops the catalog's errors so that the skipped items counted below come from the squad alone.
  errors.lines.clear();
  // Created after the catalog is loaded, so the warning count covers only the squad.
  testing_support::LogLines log;
  EXPECT_EQ(source.LoadSquad(records.inventory), 3);
  IMatchDataSource::Units squad;
  ASSERT_TRUE(source.GetSquad(squad).IsSuccess());
  std::vector<std::string> ids;
  for (const auto& u : squad) ids.push_back(u->instanceId);
  // Kept units stay in inventory order and close the gap left by I-05. Positions in the squad
  // therefore differ from those in the inventory: I-06 is at index 4, not 5.
  EXPECT_EQ(ids, (std::vector<std::string>{"I-01", "I-02", "I-03", "I-04", "I-06", "I-07", "I-08",
                                           "I-09"}));
  std::vector<std::string> skipped;
  for (const auto& l : errors.lines) {
    // Filters by the message text so that other error lines do not disturb the count or the order
    // of the three skipped items.
    if (l.find("Item skipped") != std::string::npos) skipped.push_back(l);
  }
  ASSERT_EQ(skipped.size(), 3u) << ::testing::PrintToString(errors.lines);
  EXPECT_NE(skipped[0].find("I-05"), std::string::npos);
  EXPECT_NE(skipped[1].find("I-01 repeated"), std::string::npos);
  EXPECT_NE(skipped[2].find("without itemInstanceId"), std::string::npos);
  // One warning per kept unit with odd values, naming the unit and the value.
  size_t warnings = 0;
  // The comparison adds 1 for a warning and 0 for another level.
  for (const auto& l : log.Lines()) warnings += l.level == ELogUtilType::Warning;
  EXPECT_EQ(warnings, 4u) << log.All();
  for (const char* kept : {"I-06 (3001) :: kept with star 9", "I-07 (3002) :: kept with level 25",
                           "I-08 (3003) :: kept with metal 0", "I-09 (3003) :: kept with xp -5"}) {
    EXPECT_TRUE(log.ContainsAt(ELogUtilType::Warning, kept)) << kept << "\n" << log.All();
  }
  // Kept as sent; where a table has no entry the formulas give their floor values.
  const Unit& starNine = *squad[4];
  EXPECT_EQ(starNine.star, 9);
  // The limit follows the stars as sent, 10 * 9 = 90, without being cut to the 50 of a five-star
  // card.
  EXPECT_EQ(starNine.levelMax, 90);
  // The tables have no entry for nine stars, so each stat falls to the floor of 1 rather than
  // reading past the end.
  for (EStatType s : Unit::allStats) EXPECT_EQ(starNine.GetStatBaseValue(s), 1);
  const Unit& noMetal = *squad[6];
  EXPECT_EQ(static_cast<int>(noMetal.metal), 0);
  // Metal 0 has no table row either, and the experience cap ends at its minimum of 1.
  EXPECT_EQ(noMetal.xpMax, 1);
  EXPECT_EQ(squad[5]->level, 25);
  EXPECT_EQ(squad[7]->xp, -5);
  // A metal outside the three known ones must still be printable, because odd units do reach the
  // log.
  EXPECT_NE(Unit::ToUnitsString(squad).find("Metal = ?"), std::string::npos);
}

TEST_F(CatalogConversionsTest, UnitsForServerRecords) {
  CatalogMatchDataSource source;
  (void)source.LoadCatalog(records.catalog);
  auto unitRecord = [](std::string catalogId, int star) {
    Server::Unit u;
    u.unitId = std::move(catalogId);
    u.instanceId = "x";
    u.level = 1;
    u.star = star;
    u.frame = Server::EMetalType::SILVER;
    u.metal = Server::EMetalType::SILVER;
    return u;
  };
  // Optionals tell a callback that did not run from one that delivered an empty list or a default
  // error.
  std::optional<IMatchDataSource::Units> units;
  std::optional<ZqError> error;
  auto ask = [&](const std::vector<Server::Unit>& list) {
    // Both are emptied before each request, so a result left from the previous one cannot pass for
    // the new answer.
    units.reset();
    error.reset();
    auto p = source.GetUnits(list);
    p->OnSuccess([&](const IMatchDataSource::Units& u) { units = u; });
    p->OnFail([&](const ZqError& e) { error = e; });
  };
  // The record without a card gives a null at its own index. The answer keeps the length and order
  // of the request, so callers can match units to records by position but must expect nulls.
  ask({unitRecord("3001", 2), Server::Unit{}, unitRecord("3003", 1)});
  ASSERT_TRUE(units.has_value());
  ASSERT_EQ(units->size(), 3u);
  EXPECT_EQ((*units)[0]->id, "3001");
  EXPECT_EQ((*units)[1], nullptr);
  EXPECT_EQ((*units)[2]->unitType, EUnitType::FORWARD);
  // One unknown card fails the whole request, although the other record could be converted. This
  // is unlike the empty record above, which only leaves a null.
  ask({unitRecord("3001", 2), unitRecord("9999", 1)});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->errorCode, ZqErrorCode::UnitDoesNotExistOnDictionary);
  // Stars no card can have: the unit is kept as sent, with a warning.
  {
    // Lives only in this block, so it collects the warnings of this one request.
    testing_support::LogLines log;
    ask({unitRecord("3001", 8)});
    ASSERT_TRUE(units.has_value()) << error->ToString();
    ASSERT_EQ(units->size(), 1u);
    EXPECT_EQ((*units)[0]->star, 8);
    // As with the squad, the limit is not clamped: 10 * 8 = 80.
    EXPECT_EQ((*units)[0]->levelMax, 80);
    EXPECT_TRUE(log.ContainsAt(ELogUtilType::Warning, "Unit 3001 (x) :: kept with star 8"))
        << log.All();
  }
  std::shared_ptr<Formation> f;
  EXPECT_EQ(source.GetFormation("nope", f).errorCode,
            ZqErrorCode::FormationDoesNotExistOnDictionary);
  ASSERT_TRUE(source.GetFormation("4000", f).IsSuccess());
  EXPECT_EQ(f->id, "4000");
}

TEST_F(CatalogConversionsTest, ServerUnitParser) {
  auto source = std::make_shared<CatalogMatchDataSource>();
  (void)source->LoadCatalog(records.catalog);
  ServerUnitToUnitParser parser(source);
  Server::Unit record;
  record.unitId = "3002";
  record.instanceId = "S-1";
  record.level = 4;
  record.star = 1;
  record.frame = Server::EMetalType::BRONZE;
  record.metal = Server::EMetalType::SILVER;
  std::shared_ptr<Unit> parsed;
  // A separate flag is needed because a null unit is a valid completion, so parsed alone cannot
  // show whether the callback ran.
  bool called = false;
  parser.Parse(record, [&](std::shared_ptr<Unit> u) {
    called = true;
    parsed = std::move(u);
  });
  ASSERT_TRUE(called);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->instanceId, "S-1");
  EXPECT_EQ(parsed->level, 4);
  EXPECT_EQ(parsed->metal, Rarity::SILVER);
  // A record without card completes with no unit.
  called = false;
  // parsed still holds the unit of the first call, so the null below shows that this completion
  // really delivered no unit.
  parser.Parse(Server::Unit{}, [&](std::shared_ptr<Unit> u) {
    called = true;
    parsed = std::move(u);
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(parsed, nullptr);
  // An unknown card goes to the given handler, else to the installed default.
  record.unitId = "9999";
  std::optional<ZqError> failure;
  // A failed parse must call just the failure handler; reaching the completion as well would fail
  // the test.
  parser.Parse(
      record, [](std::shared_ptr<Unit>) { ADD_FAILURE() << "completed"; },
      [&](const ZqError& e) { failure = e; });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->errorCode, ZqErrorCode::UnitDoesNotExistOnDictionary);
  failure.reset();
  // The default handler is shared by parsers and captures a local by reference, so it is taken out
  // again before the local goes out of scope.
  ServerUnitToUnitParser::SetDefaultFailureHandler([&](const ZqError& e) { failure = e; });
  parser.Parse(record, [](std::shared_ptr<Unit>) { ADD_FAILURE() << "completed"; });
  ServerUnitToUnitParser::SetDefaultFailureHandler(nullptr);
  EXPECT_TRUE(failure.has_value());
}

// The whole initial-data reply of the records fixture, through the catalog and inventory
// conversions, into a started league match.
TEST(CatalogInitialDataTest, InitialDataBuildsItsPendingLeagueMatch) {
  // With exceptions switched off, malformed text gives a discarded value, which the next check
  // catches before it is indexed.
  auto root =
      nlohmann::json::parse(ReadFile("tests/fixtures/records/initial_data.json"), nullptr, false);
  ASSERT_FALSE(root.is_discarded());
  auto reply = Server::ParseRecord<Server::GetInitialDataResponse>(root["GetInitialDataResponse"]);
  ASSERT_TRUE(reply.Ok()) << reply.Error().ToString();
  // This test does not use the balancing fixture: it installs the tables of the reply itself, so
  // it also has to clear them at the end.
  FormulasManager::SetTables(reply->clientBalancing);
  ErrorLines errors;
  auto source = std::make_shared<CatalogMatchDataSource>();
  EXPECT_EQ(source->LoadCatalog(reply->catalog), 0);
  EXPECT_EQ(source->UnitCount(), reply->catalog.units.size());
  EXPECT_EQ(source->FormationCount(), reply->catalog.formations.size());
  // Four inventory cards have a level above 10 x their stars: they load as sent.
  EXPECT_EQ(source->LoadSquad(reply->inventory), 0);
  IMatchDataSource::Units squad;
  ASSERT_TRUE(source->GetSquad(squad).IsSuccess());
  ASSERT_EQ(squad.size(), reply->inventory.units.size());
  int aboveMax = 0;
  // Adds 1 for each unit whose level exceeds ten times its stars.
  for (const auto& u : squad) aboveMax += u->level > u->levelMax;
  EXPECT_EQ(aboveMax, 4);
  // The match below names its league by id, so the leagues must be in the source before it is
  // created.
  EXPECT_EQ(source->LoadLeagues(reply->leagues.leagues), 0);
  ASSERT_NE(source->GetLeagueEntity("league_s3_gold"), nullptr);
  EXPECT_EQ(source->GetLeagueEntity("league_s3_gold")->CurrentFans(), 1200);

  routines::Scheduler scheduler;
  // The scheduler is local but registered globally, so it has to be unregistered before it is
  // destroyed.
  routines::Scheduler::SetCurrent(&scheduler);
  std::vector<std::string> invalidLineUps;
  LineUp::SetInvalidLineUpHandler(
      [&invalidLineUps](const ZqError& e) { invalidLineUps.push_back(e.errorDetails); });
  // A copy, so the test can change the league and the opponent while the reply stays as parsed.
  Server::MatchInfo info = reply->matchInfo;
  info.matchExtraData = "{\"leagueId\":\"league_s3_gold\"}";
  std::shared_ptr<MatchGameplayInfo> gameplay;
  std::optional<ZqError> failure;
  // Captures info by reference, so the second run sees the line-up changed in between. Both
  // results are reset first, which keeps the failure of the first run from leaking into the
  // second.
  auto run = [&] {
    gameplay.reset();
    failure.reset();
    auto useCase = ObjectPool::Get<UC_CreateMatchGameplayInfo>();
    // The use case comes from the pool without a source of its own choosing here, so this is set
    // before the match is requested.
    useCase->SetDataSource(source);
    useCase->CreateMatchGamePlayInfo(info)
        .OnSuccess([&gameplay](const std::shared_ptr<MatchGameplayInfo>& g) { gameplay = g; })
        .OnFail([&failure](const ZqError& e) { failure = e; });
  };
  // The reply's opponent plays cards the catalog does not hold: the match cannot be built.
  run();
  ASSERT_TRUE(failure.has_value());
  // The failed unit lookup arrives under the match creation's own code, not as
  // UnitDoesNotExistOnDictionary; the card id is found only in the details.
  EXPECT_EQ(failure->errorCode, ZqErrorCode::ExecuteCloudScriptError);
  EXPECT_NE(failure->errorDetails.find("Unknown catalog unit 1100"), std::string::npos)
      << failure->errorDetails;
  // Against a copy of the player's own line-up it is.
  info.opponentLineUp = info.playerLineUp;
  run();
  ASSERT_FALSE(failure.has_value()) << failure->ToString();
  ASSERT_NE(gameplay, nullptr);
  const MatchInput& input = gameplay->MatchInput;
  // The seed is above the int32 maximum of 2147483647; passing through a signed 32-bit value would
  // turn it into -559038737.
  EXPECT_EQ(input.matchSeed, 3735928559u);
  EXPECT_EQ(input.initialState.ballControl, EPlayerType::OPPONENT);
  // The player's eleven are seated into the formation's ten usable slots.
  EXPECT_EQ(input.playerLineUp->GetUnitInstanceIds().size(), 24u);
  EXPECT_TRUE(
      input.playerLineUp->formation()->AreValidUnitsForFormation(input.playerLineUp->GetUnits()));
  // The opponent's is taken as the server sent it: eleven units for ten slots is reported.
  ASSERT_EQ(invalidLineUps.size(), 1u);
  EXPECT_EQ(input.opponentLineUp->GetUnitInstanceIds()[0], "INST0000");
  // The extra data travels as JSON text, so it is parsed back to check that the league's 1200 fans
  // and its requirements reached the match.
  auto raw = Server::ParseJsonText<Server::LeagueMatchExtraData>(gameplay->ExtraData.RawData);
  ASSERT_TRUE(raw.Ok());
  EXPECT_EQ(raw->LeagueState.fans, 1200);
  EXPECT_EQ(raw->LeagueRequirements.maxUnit.star, 5);

  // The handler writes to a local vector and must go before that vector does.
  LineUp::SetInvalidLineUpHandler(nullptr);
  // Ticks while the scheduler is still current, giving routines left by the match a chance to run
  // before the scheduler is unregistered and the pool and tables are emptied.
  for (int i = 0; i < 10; ++i) scheduler.Tick(1 / 60.f, 1 / 60.f);
  routines::Scheduler::SetCurrent(nullptr);
  ObjectPool::Clear();
  FormulasManager::ClearTables();
}

}  // namespace
}  // namespace zq
