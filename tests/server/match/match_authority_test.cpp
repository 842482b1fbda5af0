// The match and line-up functions as an authoritative server: a match costs what its tour or
// league says, spent once on the server; a tour match keeps its stage; a level-up delivers and
// keeps what it unlocks; line-ups keep to the unlocked slots and a league's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "records/match_records.h"
#include "records/startup_records.h"
#include "records/tour_records.h"
#include "server/match/match_functions.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;

// Plays matches and edits line-ups through the server's calls, then compares the replies with the
// state the server reports afterwards. Title rewrites the shipped content and Start runs the
// server on it; Play defines the opponents and starts a match, and Win ends that match using what
// Play returned. Energy and credits are checked as differences between two reads of State. Play
// and Win hand back their final reply unjudged, which lets a test expect a refusal. The constant
// below is both the tests' clock and the last recharge time.
constexpr int64_t kDuringMatchEvents = 1767300000000;

class MatchAuthorityTest : public testing::ServerFixture {
 protected:
  void SetUp() override { nowMillis_ = kDuringMatchEvents; }

  // The shipped title with `edit` applied to its starting state, and its level-up rewards
  // replaced when given.
  std::filesystem::path Title(const std::function<void(Json& initialData)>& edit,
                              const Json& levelUpRewards = nullptr) {
    // The path is relative, so the tests have to run from the directory that holds content.
    std::ifstream in("content/server/title.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json title = Json::parse(text.str());
    edit(title["initialData"]);
    // A null table keeps the shipped rewards; anything else replaces the whole table, not single
    // levels.
    if (!levelUpRewards.is_null()) title["levelUpRewards"] = levelUpRewards;
    return ContentWithTitle(title.dump());
  }
  // Sets the EN balance and its recharge time together; with an old recharge time the balance
  // could grow during the test and spoil the differences.
  static void SetEnergy(Json& initialData, int value) {
    for (Json& currency : initialData["currencies"]) {
      if (currency["Id"] != "EN") continue;
      // Recharged just now: nothing more is due during the test.
      currency["Value"] = value;
      currency["LastRechargeTime"] = kDuringMatchEvents;
    }
  }

  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  }
  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c.Value;
    }
    return -1;
  }

  // Defines the opponents first and then starts a match against the first of them, with the same
  // type, extra data and line-up in both calls. A refused start comes back to the caller with its
  // error code.
  Server::StartMatchResponse Play(int matchType, const std::string& extra, int lineUp = 1) {
    Json define = Version();
    define["activeLineUp"] = lineUp;
    define["matchType"] = matchType;
    define["matchExtraData"] = extra;
    EXPECT_EQ(Read<Server::ServerResponse>(Call("DefineMatchOpponents", define)).errorCode,
              EErrorCodes::SUCCESS);
    Json start = Version();
    start["matchType"] = matchType;
    start["matchExtraData"] = extra;
    start["selectedOpponent"] = 0;
    start["selectedLineUp"] = lineUp;
    return Read<Server::StartMatchResponse>(Call("StartMatch", start));
  }
  // Ends the match as a 2-0 win, one goal in each half, reporting for both halves the units
  // StartMatch listed. The formation is passed in and must suit the line-up played: the tests use
  // FINST03 for the league and FINST01 elsewhere.
  Server::EndMatchResponse Win(const Server::MatchInfo& match, const std::string& formation) {
    std::vector<std::string> units;
    for (const auto& u : match.playerLineUp.units) units.push_back(u.instanceId);
    Json end = Version();
    end["matchId"] = match.matchId;
    for (const char* half : {"firstTimeStats", "secondTimeStats"}) {
      end[half] = {{"playerGoals", 1},
                   {"opponentGoals", 0},
                   {"playerLineUp", {{"Formation", formation}, {"Units", units}}}};
    }
    return Read<Server::EndMatchResponse>(Call("EndMatch", end));
  }
  // A line-up request with the first ten of `squad` on the slots the shipped formations use.
  static Json SetLineUp(int index, const std::vector<std::string>& squad,
                        const std::string& league = "", const std::string& formation = "FINST01") {
    // Unfilled slots stay empty strings. A squad shorter than ten leaves the later slots empty,
    // and entries past the tenth are ignored.
    std::vector<std::string> units(24);
    const int slots[] = {0, 7, 8, 9, 10, 14, 15, 16, 21, 22};
    for (size_t i = 0; i < squad.size() && i < std::size(slots); ++i) {
      units[static_cast<size_t>(slots[i])] = squad[i];
    }
    Json request = Version();
    request["LineUpIndex"] = index;
    request["FormationInstanceId"] = formation;
    request["UnitsInstanceId"] = units;
    request["LeagueId"] = league;
    return request;
  }
};

TEST_F(MatchAuthorityTest, AMatchCostsItsEnergyOnceAndNothingWithoutEnough) {
  const std::string tour = R"({"id":"tour_spring","difficulty":1,"stage":0})";  // 7 energy
  const std::string league = R"({"leagueId":"league_s3_gold"})";                // 5 energy
  struct Case {
    const char* name;
    int matchType;
    std::string extra;
    int lineUp;
    int energy;
    EErrorCodes code;
    int spent;
  };
  // The costs are probed at their edges: 7 energy pays for the tour stage exactly and 6 does not,
  // while 12 less the league's 5 leaves 7.
  const std::vector<Case> cases = {
      {"an exhibition is free", 0, "", 1, 0, EErrorCodes::SUCCESS, 0},
      {"a tour stage with its energy", 1, tour, 1, 7, EErrorCodes::SUCCESS, 7},
      {"a tour stage one short", 1, tour, 1, 6, EErrorCodes::NOT_ENOUGH_ENERGY, 0},
      {"a league match with its cost", 2, league, 0, 12, EErrorCodes::SUCCESS, 5},
      {"a league match without energy", 2, league, 0, 4, EErrorCodes::NOT_ENOUGH_ENERGY, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Title([&](Json& data) { SetEnergy(data, c.energy); }), c.name);
    const Server::GetInitialDataResponse before = State();
    const Server::StartMatchResponse started = Play(c.matchType, c.extra, c.lineUp);
    EXPECT_EQ(started.errorCode, c.code) << started.additionalInfo;
    const Server::GetInitialDataResponse after = State();
    EXPECT_EQ(Balance(after, "EN"), Balance(before, "EN") - c.spent);
    if (c.code != EErrorCodes::SUCCESS) {
      // A refused start must leave the recorded match as it was, even though DefineMatchOpponents
      // succeeded just before.
      EXPECT_EQ(Server::ToJsonText(after.matchInfo), Server::ToJsonText(before.matchInfo));
      continue;
    }
    // The client's sync and the match's end spend nothing more.
    Call("SyncCurrencies", Version());
    Win(started.matchInfo, c.matchType == 2 ? "FINST03" : "FINST01");
    // Compared with the balance from before the start, so a second charge at the sync or the end
    // would show. For the paid tour stage 7 - 7 must still leave 0.
    EXPECT_EQ(Balance(State(), "EN"), Balance(before, "EN") - c.spent);
  }
}

TEST_F(MatchAuthorityTest, ATourMatchWonKeepsItsStageAndAnswersTheToursState) {
  Start();
  const std::string stage = R"({"id":"tour_credits","difficulty":0,"stage":3})";
  const Server::StartMatchResponse started = Play(1, stage);
  ASSERT_EQ(started.errorCode, EErrorCodes::SUCCESS) << started.additionalInfo;
  const Server::EndMatchResponse ended = Win(started.matchInfo, "FINST01");
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
  // The tours' state travels as JSON text inside a string field, so it needs a parse of its own.
  Server::Result<Server::ToursState> reported =
      Server::ParseJsonText<Server::ToursState>(ended.matchExtraResult);
  ASSERT_TRUE(reported.Ok()) << ended.matchExtraResult;
  // One check for two sources: the state answered with the match's end and the state read afresh
  // from the server must both hold the stage.
  auto holds = [](const Server::ToursState& state) {
    for (const Server::TourFullId& played : state.playedStages) {
      if (played.id == "tour_credits" && played.stage == 3) return true;
    }
    return false;
  };
  EXPECT_TRUE(holds(*reported));
  EXPECT_TRUE(holds(State().toursState));
}

TEST_F(MatchAuthorityTest, TheEndOfAMatchAsksToRateAtTheTitlesCountsUntilThePlayerRated) {
  // The shipped rule asks after the 51st, 60th and 100th match; a new player has played 50.
  Start(Title([](Json& data) {
    data["matchStatistics"] = {{"victory", 30}, {"draw", 10}, {"defeat", 8}, {"total", 48}};
    SetEnergy(data, 100);
  }));
  std::vector<bool> asked;
  // The title starts at 48 played, so match is the total once the pass is done: 49 after the first
  // and 60 after the twelfth.
  for (int match = 49; match <= 60; ++match) {
    // Rated after match 51 has asked and before match 60 could, so one run shows both the question
    // and its absence.
    if (match == 52) {
      const auto rated = Read<Server::ServerResponse>(Call("UserRatedTheApp", Version()));
      EXPECT_EQ(rated.errorCode, EErrorCodes::SUCCESS) << rated.additionalInfo;
    }
    const Server::EndMatchResponse ended = Win(Play(0, "").matchInfo, "FINST01");
    ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
    asked.push_back(ended.showRateMyAppPopUp);
  }
  // Asked at 51 only: rated before the 60th.
  std::vector<bool> expected(12, false);
  // The first entry belongs to match 49, so match 51 sits at index 2.
  expected[51 - 49] = true;
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(State().matchStatistics.total, 60);
}

TEST_F(MatchAuthorityTest, ALevelUpDeliversItsUnlocksAndTheServerKeepsThem) {
  // Ten experience short of level 13, which unlocks a fourth line-up.
  Start(Title([](Json& data) { data["userProgression"]["currentXP"] = 1190; }));
  const std::vector<std::string> units = State().playerLineUps.LineUps.at(1).Units;
  // Index 3 would be the fourth line-up; the same request succeeds further down, so the level-up
  // alone makes the difference.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("SetPlayerLineUp", SetLineUp(3, units))).errorCode,
            EErrorCodes::INVALID_PLAYER_LINEUPS);

  // An exhibition win brings at least the ten experience still missing.
  const Server::EndMatchResponse ended = Win(Play(0, "").matchInfo, "FINST01");
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
  EXPECT_EQ(ended.userProgression.level, 13);
  ASSERT_EQ(ended.levelupRewards.size(), 1u);
  EXPECT_EQ(ended.levelupRewards[0].type, Server::ERewardType::UNLOCKED_LINEUP_SLOT);
  // The data is the number of line-ups now allowed, so index 3 becomes valid and index 4 stays
  // refused.
  EXPECT_EQ(ended.levelupRewards[0].data, "4");

  // The unlocked line-up is written the first time the client changes it.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("SetPlayerLineUp", SetLineUp(3, units))).errorCode,
            EErrorCodes::SUCCESS);
  EXPECT_EQ(State().playerLineUps.LineUps.size(), 4u);
  EXPECT_EQ(Read<Server::ServerResponse>(Call("SetPlayerLineUp", SetLineUp(4, units))).errorCode,
            EErrorCodes::INVALID_PLAYER_LINEUPS);
}

TEST_F(MatchAuthorityTest, ALevelUpFormationIsGrantedOnceAndAnsweredAsTheOwnedInstance) {
  struct Case {
    const char* name;
    const char* formation;  // the level-up reward's data
    bool granted;           // a new instance (else the one owned, or a refusal)
    bool refused;
  };
  // The reward's data is itself JSON text. "2004" on its own reads as a bare number, not as an
  // object with an itemId, hence the refusal.
  for (const Case& c : std::vector<Case>{
           {"a formation not owned yet", R"({"itemId":"2004"})", true, false},
           {"one owned already", R"({"itemId":"2003"})", false, false},
           {"one the catalog lacks", R"({"itemId":"9999"})", false, true},
           {"data that does not read", "2004", false, true},
       }) {
    SCOPED_TRACE(c.name);
    // The table is reduced to level 13 with a single reward, so the level-up reached from 1190
    // experience delivers just the formation under test.
    Start(
        Title([](Json& data) { data["userProgression"]["currentXP"] = 1190; },
              Json::array({{{"level", 13}, {"rewards", {{{"type", 12}, {"data", c.formation}}}}}})),
        c.name);
    const Server::GetInitialDataResponse before = State();
    const Server::EndMatchResponse ended = Win(Play(0, "").matchInfo, "FINST01");
    const Server::GetInitialDataResponse after = State();
    if (c.refused) {
      // A title fault: the match's end is refused and nothing of it is kept.
      EXPECT_EQ(ended.errorCode, EErrorCodes::INVALID_TITLE_DATA);
      EXPECT_EQ(Server::ToJsonText(after.inventory), Server::ToJsonText(before.inventory));
      EXPECT_EQ(after.userProgression.level, before.userProgression.level);
      continue;
    }
    ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
    ASSERT_EQ(ended.levelupRewards.size(), 1u);
    // The title gives only an itemId; the answer replaces it with the item as owned, instance id
    // included.
    Server::Result<Server::SmallInventoryItem> answered =
        Server::ParseJsonText<Server::SmallInventoryItem>(ended.levelupRewards[0].data);
    ASSERT_TRUE(answered.Ok()) << ended.levelupRewards[0].data;
    EXPECT_EQ(after.inventory.formations.size(),
              before.inventory.formations.size() + (c.granted ? 1 : 0));
    // The instance answered is the one the server keeps, and the formation is held once.
    int held = 0;
    // Matching by itemId finds a duplicate grant as well: a second instance would raise held to 2
    // and fail the id comparison.
    for (const Server::SmallInventoryItem& f : after.inventory.formations) {
      if (f.itemId != answered->itemId) continue;
      ++held;
      EXPECT_EQ(f.itemInstanceId, answered->itemInstanceId);
    }
    EXPECT_EQ(held, 1);
    EXPECT_FALSE(answered->itemInstanceId.empty());
  }
}

TEST_F(MatchAuthorityTest, AnUnlockedLineUpEditedBeforeTheOnesBeforeItFillsThemIn) {
  // A player with one stored line-up whose level unlocked three: the client shows copies of the
  // last one until each is changed, and may change the third first.
  Start(Title(
      [](Json& data) {
        // Copied out first, because the next line overwrites the array it reads from.
        Json lineUps = data["playerLineUps"]["LineUps"];
        data["playerLineUps"]["LineUps"] = Json::array({lineUps[1]});
        data["playerLineUps"]["ActiveIndex"] = 0;
      },
      Json::array({{{"level", 5}, {"rewards", {{{"type", 10}, {"data", "3"}}}}}})));
  const Server::GetInitialDataResponse before = State();
  ASSERT_EQ(before.playerLineUps.LineUps.size(), 1u);
  std::vector<std::string> changed = before.playerLineUps.LineUps[0].Units;
  std::swap(changed[0], changed[1]);
  EXPECT_EQ(Read<Server::ServerResponse>(Call("SetPlayerLineUp", SetLineUp(2, changed))).errorCode,
            EErrorCodes::SUCCESS);
  const std::vector<Server::LineUp> after = State().playerLineUps.LineUps;
  // Index 2 was written with only index 0 stored, so index 1 had to be filled in between.
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(Server::ToJsonText(after[1]), Server::ToJsonText(before.playerLineUps.LineUps[0]));
  EXPECT_EQ(after[2].Units,
            SetLineUp(2, changed)["UnitsInstanceId"].get<std::vector<std::string>>());
  // A fourth is still locked.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("SetPlayerLineUp", SetLineUp(3, changed))).errorCode,
            EErrorCodes::INVALID_PLAYER_LINEUPS);
}

TEST_F(MatchAuthorityTest, ALeagueLineUpKeepsToTheLeaguesRules) {
  // The gold league takes gold frames only; the squad's first card is bronze.
  Start(Title([](Json& data) {
    // The rule is in the title before the server starts, so it also binds the league line-up a
    // match would start on.
    for (Json& league : data["leagues"]["leagues"]) {
      if (league["LeagueConfiguration"]["id"] != "league_s3_gold") continue;
      league["LeagueConfiguration"]["requirements"]["minUnit"] = {{"star", 5}, {"metal", 3}};
    }
  }));
  const Server::GetInitialDataResponse before = State();
  const std::vector<std::string> units = before.playerLineUps.LineUps.at(0).Units;
  auto reply = Read<Server::ServerResponse>(
      Call("SetPlayerLineUp", SetLineUp(0, units, "league_s3_gold", "FINST03")));
  EXPECT_EQ(reply.errorCode, EErrorCodes::INVALID_PLAYER_LINEUP) << reply.additionalInfo;
  EXPECT_EQ(Server::ToJsonText(State().playerLineUps), Server::ToJsonText(before.playerLineUps));
  // Nor does a match start on a league line-up the rules no longer allow.
  EXPECT_EQ(Play(2, R"({"leagueId":"league_s3_gold"})", 0).errorCode,
            EErrorCodes::INVALID_PLAYER_LINEUP);
  // A start refused over its line-up must cost no energy.
  EXPECT_EQ(Balance(State(), "EN"), Balance(before, "EN"));
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// The fixture is still in scope: reopening the unnamed namespace in one source file continues the
// same namespace. The test checks the credits twice, as answered in the rewards and as booked in
// the balance, so the two cannot drift apart unnoticed.
TEST_F(MatchAuthorityTest, AnExhibitionWonPaysItsCreditsOnceAndATourNone) {
  struct Case {
    const char* name;
    int matchType;
    std::string extra;
    int32_t credits;
  };
  // The exhibition's sum is read from the server's own table, at the index for a win, so changing
  // the payout needs no edit here. The tour stage expects 0.
  const std::vector<Case> cases = {
      {"an exhibition", 0, "", MatchFunctions::kExhibitionCreditsByResult[2]},
      {"a tour stage", 1, R"({"id":"tour_credits","difficulty":0,"stage":3})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Title([](Json&) {}), c.name);
    const Server::GetInitialDataResponse before = State();
    const Server::StartMatchResponse started = Play(c.matchType, c.extra);
    ASSERT_EQ(started.errorCode, EErrorCodes::SUCCESS) << started.additionalInfo;
    const Server::EndMatchResponse ended = Win(started.matchInfo, "FINST01");
    ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
    int32_t answered = 0;
    // Several currency rewards would be added up; other reward types are skipped, so a tour stage
    // may still give something else.
    for (const Server::RewardInfo& reward : ended.rewards) {
      if (reward.type != Server::ERewardType::CURRENCY) continue;
      auto currency = reward.ReadDataAs<Server::Currency>();
      ASSERT_TRUE(currency.Ok()) << reward.data;
      EXPECT_EQ(currency->Id, "CR");
      answered += currency->Amount;
    }
    EXPECT_EQ(answered, c.credits);
    EXPECT_EQ(Balance(State(), "CR"), Balance(before, "CR") + c.credits);
    // The same match ended again is refused and pays nothing more.
    EXPECT_NE(Win(started.matchInfo, "FINST01").errorCode, EErrorCodes::SUCCESS);
    EXPECT_EQ(Balance(State(), "CR"), Balance(before, "CR") + c.credits);
  }
}

}  // namespace
}  // namespace zq
