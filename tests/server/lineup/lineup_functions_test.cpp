/*
 * Sends line-up and sale requests to a running server and judges them by the reply code and by
 * what a later GetInitialData returns. Request builds a line-up the server accepts, the first two
 * tests spoil or adapt it, and Stored reads back what was kept. A restart on the same data shows
 * that accepted line-ups last. Comparing Stored before and after refused calls is what shows that
 * they wrote nothing.
 */
#include "server/lineup/lineup_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/match_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Json = sdk::backend::Json;
using Server::EErrorCodes;

// The slots the shipped formations use.
constexpr int kUsedSlots[] = {0, 7, 8, 9, 10, 14, 15, 16, 21, 22, 23};

class LineUpFunctionsTest : public testing::ServerFixture {
 protected:
  // A server with Start's defaults is running before the test body; a test that edits the title
  // calls Start again.
  void SetUp() override { Start(); }

  // A valid request: line-up `index` on FINST01 with squad units INST0011.. on the used slots.
  static Json Request(int index) {
    // Slots outside kUsedSlots stay as empty strings. The ids run on in slot order: slot 0 gets
    // INST0011, slot 7 INST0012, and so on to slot 23 with INST0021.
    std::vector<std::string> units(24);
    int next = 11;
    for (int slot : kUsedSlots) {
      units[static_cast<size_t>(slot)] = "INST00" + std::to_string(next++);
    }
    Json request = Version();
    request["LineUpIndex"] = index;
    request["FormationInstanceId"] = "FINST01";
    request["UnitsInstanceId"] = units;
    return request;
  }

  Server::PlayerDataLineUps Stored() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()))
        .playerLineUps;
  }

  EErrorCodes Set(const Json& request) {
    auto reply = Read<Server::SetPlayerLineUpErrorResponse>(Call("SetPlayerLineUp", request));
    return reply.errorCode;
  }
};

TEST_F(LineUpFunctionsTest, AnInvalidLineUpIsRefusedAndTheStoredOnesStay) {
  struct Case {
    const char* name;
    // Spoils one thing in a fresh valid request, so the code returned can be put down to that one
    // change.
    std::function<void(Json&)> change;
    EErrorCodes code;
  };
  // The code tells two kinds of fault apart: INVALID_PLAYER_LINEUP for a formation or units that
  // do not fit, INVALID_PLAYER_LINEUPS for an index or league that names no line-up to write.
  const std::vector<Case> cases = {
      {"a formation the player does not own", [](Json& r) { r["FormationInstanceId"] = "FX"; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"23 slots", [](Json& r) { r["UnitsInstanceId"].erase(23); },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a unit the player does not own", [](Json& r) { r["UnitsInstanceId"][0] = "NOT_MINE"; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"one unit twice", [](Json& r) { r["UnitsInstanceId"][7] = r["UnitsInstanceId"][0]; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a unit on a slot the formation does not use",
       [](Json& r) { r["UnitsInstanceId"][1] = "INST0040"; }, EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a line-up index past the end", [](Json& r) { r["LineUpIndex"] = 9; },
       EErrorCodes::INVALID_PLAYER_LINEUPS},
      {"two cards of one player (INST0011 and INST0031)",
       [](Json& r) { r["UnitsInstanceId"][7] = "INST0031"; }, EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a negative line-up index", [](Json& r) { r["LineUpIndex"] = -1; },
       EErrorCodes::INVALID_PLAYER_LINEUPS},
      {"a league the player has no line-up in", [](Json& r) { r["LeagueId"] = "no_league"; },
       EErrorCodes::INVALID_PLAYER_LINEUPS},
  };
  // Taken once, outside the loop, so a write by an early case would also show up in the later
  // ones.
  const std::string before = Server::ToJson(Stored()).dump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json request = Request(0);
    c.change(request);
    EXPECT_EQ(Set(request), c.code);
    EXPECT_EQ(Server::ToJson(Stored()).dump(), before);
  }
}

TEST_F(LineUpFunctionsTest, AnAcceptedLineUpIsStoredForTheNextRun) {
  // While the gold league runs, for a player whose level unlocked a fourth line-up.
  nowMillis_ = 1767300000000;
  std::ifstream in("content/server/title.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Json title = Json::parse(text.str());
  // Replaces the whole reward table. The data is a count given as text: "4" allows four line-ups,
  // so index 3 is the highest accepted.
  title["levelUpRewards"] = {{{"level", 2}, {"rewards", {{{"type", 10}, {"data", "4"}}}}}};
  const std::filesystem::path content = ContentWithTitle(title.dump());
  Start(content);
  Json request = Request(0);
  ASSERT_EQ(Set(request), EErrorCodes::SUCCESS);
  Json added = Request(3);  // one past the end adds the unlocked line-up
  ASSERT_EQ(Set(added), EErrorCodes::SUCCESS);
  // A league line-up is kept under LeagueLineUps, apart from LineUps, so index 0 here leaves the
  // ordinary line-up 0 alone.
  Json league = Request(0);
  league["LeagueId"] = "league_s3_gold";
  league["UnitsInstanceId"][7] = "INST0031";  // a league may field two cards of one player
  ASSERT_EQ(Set(league), EErrorCodes::SUCCESS);

  Start(content);  // a second run on the same data folder
  const Server::PlayerDataLineUps stored = Stored();
  // Asserted before the lookups below, which index the vector without a bounds check.
  ASSERT_EQ(stored.LineUps.size(), 4u);
  EXPECT_EQ(stored.LineUps[0].Formation, "FINST01");
  EXPECT_EQ(stored.LineUps[0].Units, request["UnitsInstanceId"].get<std::vector<std::string>>());
  EXPECT_EQ(stored.LineUps[3].Units[0], "INST0011");
  ASSERT_EQ(stored.LeagueLineUps.size(), 1u);
  // Slot 22 is the tenth used slot, hence INST0011 plus nine.
  EXPECT_EQ(stored.LeagueLineUps[0].lineUp.Units[22], "INST0020");
}

// Every line-up a new player starts with seats all of its units on its formation's usable slots
// (else the client shows a fielded unit as free, and its sale is refused); the units of no
// line-up are the ones the player can sell.
TEST_F(LineUpFunctionsTest, ANewPlayersLineUpsFitTheirFormationsAndOnlyTheBenchIsForSale) {
  const auto initial = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  // A line-up names the formation instance the player owns, while the slot mask belongs to the
  // catalog item, so this map leads from one to the other.
  std::map<std::string, std::string> catalogOf;
  for (const auto& owned : initial.inventory.formations)
    catalogOf[owned.itemInstanceId] = owned.itemId;
  std::map<std::string, int> usable;
  for (const auto& formation : initial.catalog.formations) {
    const std::string& mask = formation.customData.positions;
    ASSERT_EQ(mask.size(), 24u) << formation.itemId;
    // A '1' in the 24-character mask marks a usable slot.
    usable[formation.itemId] = static_cast<int>(std::count(mask.begin(), mask.end(), '1'));
    EXPECT_EQ(usable[formation.itemId], 11) << formation.itemId;
    EXPECT_EQ(formation.customData.slotsOffset.size(), 11u) << formation.itemId;
  }
  std::vector<Server::LineUp> lineUps = initial.playerLineUps.LineUps;
  for (const auto& league : initial.playerLineUps.LeagueLineUps) lineUps.push_back(league.lineUp);
  ASSERT_FALSE(lineUps.empty());
  std::set<std::string> fielded;
  for (const Server::LineUp& lineUp : lineUps) {
    SCOPED_TRACE(lineUp.Formation);
    ASSERT_TRUE(catalogOf.count(lineUp.Formation));
    const auto units =
        static_cast<int>(std::count_if(lineUp.Units.begin(), lineUp.Units.end(),
                                       [](const std::string& id) { return !id.empty(); }));
    EXPECT_EQ(units, usable[catalogOf[lineUp.Formation]]);
    for (const std::string& id : lineUp.Units) {
      if (!id.empty()) fielded.insert(id);
    }
  }
  std::vector<std::string> bench;
  for (const auto& unit : initial.inventory.units) {
    if (!fielded.count(unit.itemInstanceId)) bench.push_back(unit.itemInstanceId);
  }
  ASSERT_FALSE(bench.empty());

  const std::string before = Server::ToJson(Stored()).dump();
  for (const Server::LineUp& lineUp : lineUps) {
    // Slot 23 is the last of the 24 and one the formations use, so this names a fielded unit.
    const std::string last = lineUp.Units.back();  // the unit a ten-slot mask left out
    Json sale = Version();
    sale["instanceIds"] = std::vector<std::string>{last};
    EXPECT_EQ(Read<Server::ServerResponse>(Call("SellUnit", sale)).errorCode,
              EErrorCodes::INVALID_PLAYER_LINEUPS)
        << last;
  }
  EXPECT_EQ(Server::ToJson(Stored()).dump(), before);
  Json sale = Version();
  // The whole bench goes in one request, and the unit count must fall by exactly that many.
  sale["instanceIds"] = bench;
  EXPECT_EQ(Read<Server::ServerResponse>(Call("SellUnit", sale)).errorCode, EErrorCodes::SUCCESS);
  const auto after = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_EQ(after.inventory.units.size(), initial.inventory.units.size() - bench.size());
}

}  // namespace
}  // namespace zq
