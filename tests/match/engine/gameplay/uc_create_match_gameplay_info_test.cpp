/*
 * Checks how a server's match description becomes the input of a match simulation. FakeSource
 * stands in for the game's data and settles its promises before returning, so a test can read the
 * outcome as soon as Run comes back. The fixture fills that source with cards, one formation and a
 * squad, and Info gives a valid description that each test changes as it needs. Only the use
 * case's return to the object pool takes time, so a test that checks it has to tick the scheduler.
 */
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"

#include <gtest/gtest.h>

#include <map>

#include "frame/pool/object_pool.h"
#include "match/engine/gameplay/match_helper.h"
#include "match/engine/simulation/uc_match_runtime.h"
#include "platform/routines/scheduler.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using namespace zq::testing;

// A catalog of cards "c0".."c19" (forwards, defenders...), formations by id and a squad.
class FakeSource : public IMatchDataSource {
 public:
  // The data is public so that a test can add or remove entries before it runs the use case.
  std::map<std::string, UnitBase> catalog;
  std::map<std::string, std::shared_ptr<Formation>> formations;
  Units squad;
  std::map<std::string, std::shared_ptr<LeagueEntity>> leagues;

  // An empty card id becomes a null unit, which keeps each unit at the index of its slot. One
  // unknown card fails the whole request.
  std::shared_ptr<Promise<Units>> GetUnits(const std::vector<Server::Unit>& records) override {
    auto promise = std::make_shared<Promise<Units>>();
    Units units;
    for (const Server::Unit& r : records) {
      if (r.unitId.empty()) {
        units.push_back(nullptr);
        continue;
      }
      auto it = catalog.find(r.unitId);
      if (it == catalog.end()) {
        promise->ReportFail(ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary, r.unitId));
        return promise;
      }
      units.push_back(std::make_shared<Unit>(r.instanceId, r, it->second));
    }
    promise->Fulfill(units);
    return promise;
  }
  // Hands out the stored formation itself, not a copy; on failure out is left as it was.
  ZqError GetFormation(const std::string& id, std::shared_ptr<Formation>& out) override {
    auto it = formations.find(id);
    if (it == formations.end()) {
      return ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary, "no formation " + id);
    }
    out = it->second;
    return ZqError::Success;
  }
  ZqError GetSquad(Units& out) override {
    out = squad;
    return ZqError::Success;
  }
  // An unknown league is a null pointer here, not an error.
  std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& id) override {
    auto it = leagues.find(id);
    return it == leagues.end() ? nullptr : it->second;
  }
};

Server::Unit Record(const std::string& catalogId, const std::string& instanceId, int level = 3) {
  Server::Unit u;
  u.unitId = catalogId;
  u.instanceId = instanceId;
  u.level = level;
  u.star = 1;
  u.frame = Server::EMetalType::BRONZE;
  u.metal = Server::EMetalType::BRONZE;
  return u;
}

// The place in this list sets the number in a unit's id: slot 0 gets number 0, slot 2 gets 1 and
// slot 22 gets 6.
const std::vector<int> kSlots = {0, 2, 3, 11, 12, 13, 22};

class MatchGameplayInfoTest : public BalancingTest {
 protected:
  void SetUp() override {
    BalancingTest::SetUp();
    // The delayed return to the pool runs on the current scheduler, so the test's own one is
    // installed before any use case starts.
    routines::Scheduler::SetCurrent(&scheduler);
    source = std::make_shared<FakeSource>();
    for (int i = 0; i < 20; ++i) {
      UnitBase base("c" + std::to_string(i), "Unit");
      // Unit types repeat every four cards.
      base.unitType = static_cast<EUnitType>(i % 4);
      base.BATK = base.BDEF = base.BPASS = 1;
      source->catalog["c" + std::to_string(i)] = base;
    }
    source->formations["F7"] = MakeFormation("F7", Mask(kSlots));
    source->formations["F7"]->SetInstanceData("inst-F7");
    // The squad holds cards c10 to c13. None of them occurs in the player's line-up, which uses c0
    // to c6, so each can fill a gap.
    for (int i = 10; i < 14; ++i) {
      source->squad.push_back(std::make_shared<Unit>("sq" + std::to_string(i),
                                                     Record("c" + std::to_string(i), ""),
                                                     source->catalog["c" + std::to_string(i)]));
    }
    // Collects reports of invalid line-ups, so that a test can show there were none.
    LineUp::SetInvalidLineUpHandler([this](const ZqError& e) { invalid.push_back(e); });
  }
  void TearDown() override {
    // The handler captures this fixture and the current scheduler is one of its members, so both
    // are unset before the fixture goes away.
    LineUp::SetInvalidLineUpHandler(nullptr);
    routines::Scheduler::SetCurrent(nullptr);
    ObjectPool::Clear();
    BalancingTest::TearDown();
  }

  // LineUpOf("p", 0) puts c0 to c6 with ids p0 to p6 into the seven slots. The other 17 records
  // keep an empty card id and so become null units.
  Server::PopulatedLineUp LineUpOf(const std::string& prefix, int firstCard) {
    Server::PopulatedLineUp l;
    l.formation = "F7";
    l.units.assign(24, Server::Unit{});
    for (size_t i = 0; i < kSlots.size(); ++i) {
      l.units[kSlots[i]] =
          Record("c" + std::to_string(firstCard + static_cast<int>(i)), prefix + std::to_string(i));
    }
    return l;
  }

  // The player gets cards c0 to c6 and the opponent c3 to c9; the two sides may share cards, since
  // each card has to be unique only within one line-up.
  Server::MatchInfo Info() {
    Server::MatchInfo info;
    info.matchType = Server::EMatchType::EXIBITION;
    info.matchId = 31;
    info.matchSeed = 4242;
    info.ballControl = Server::EPlayerType::OPPONENT;
    info.playerStats.name = "me";
    info.playerStats.defeats = 4;
    info.opponentStats.name = "them";
    info.playerLineUp = LineUpOf("p", 0);
    info.opponentLineUp = LineUpOf("o", 3);
    return info;
  }

  // Runs the use case and collects its outcome.
  void Run(const Server::MatchInfo& info) {
    // Neither result nor error is cleared here, so a test that runs twice resets them in between.
    auto useCase = ObjectPool::Get<UC_CreateMatchGameplayInfo>();
    useCase->SetDataSource(source);
    useCase->CreateMatchGamePlayInfo(info)
        .OnSuccess([this](const std::shared_ptr<MatchGameplayInfo>& i) { result = i; })
        .OnFail([this](const ZqError& e) { error = e; });
  }

  routines::Scheduler scheduler;
  std::shared_ptr<FakeSource> source;
  std::shared_ptr<MatchGameplayInfo> result;
  std::optional<ZqError> error;
  std::vector<ZqError> invalid;
};

TEST_F(MatchGameplayInfoTest, BuildsTheMatchInput) {
  Run(Info());
  ASSERT_NE(result, nullptr) << (error ? error->ToString() : "");
  const MatchInput& input = result->MatchInput;
  EXPECT_EQ(input.matchId, 31);
  EXPECT_EQ(input.matchSeed, 4242u);
  EXPECT_EQ(input.random->GetSeed(), 4242u);
  EXPECT_EQ(input.turnCount, 15);
  // The side with the ball comes from the server's ballControl; the match starts in midfield with
  // no goal scored.
  EXPECT_EQ(input.initialState,
            (PlayData{EFieldAreas::MIDFIELD, EPlayerType::OPPONENT, EGoalScored::NO}));
  EXPECT_EQ(input.playerStats.smallProfile.name, "me");
  EXPECT_EQ(input.playerStats.losses, 4);
  EXPECT_EQ(input.opponentStats.smallProfile.name, "them");
  EXPECT_EQ(input.playerLineUp->id(), 0);
  // Slot 22 is the seventh entry of kSlots, hence number 6.
  EXPECT_EQ(input.playerLineUp->GetUnitAtPosition(22)->instanceId, "p6");
  EXPECT_EQ(input.opponentLineUp->GetUnitAtPosition(0)->id, "c3");
  EXPECT_EQ(result->ExtraData.MatchType, Server::EMatchType::EXIBITION);
  EXPECT_EQ(result->ExtraData.RawData, "");
  EXPECT_TRUE(invalid.empty());
  // The use case goes back to the pool 0.1 s after settling.
  EXPECT_EQ(ObjectPool::ParkedCount<UC_CreateMatchGameplayInfo>(), 0u);
  // Seven frames are about 0.117 s, just past the delay; six would land on 0.1 s itself, where
  // float rounding could decide.
  for (int i = 0; i < 7; ++i) scheduler.Tick(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(ObjectPool::ParkedCount<UC_CreateMatchGameplayInfo>(), 1u);
}

TEST_F(MatchGameplayInfoTest, RepairsThePlayersLineUpFromTheSquad) {
  Server::MatchInfo info = Info();
  // Two copies of card c0: the second is dropped and the gap takes the first unused squad card.
  info.playerLineUp.units[22] = Record("c0", "p-dup");
  Run(info);
  ASSERT_NE(result, nullptr);
  const auto& lineUp = *result->MatchInput.playerLineUp;
  EXPECT_EQ(lineUp.GetUnitAtPosition(0)->instanceId, "p0");
  // sq10 is card c10, the first in the squad that the line-up does not already hold.
  EXPECT_EQ(lineUp.GetUnitAtPosition(22)->instanceId, "sq10");
  EXPECT_TRUE(invalid.empty());
}

TEST_F(MatchGameplayInfoTest, FailuresAreWrappedAsCloudScriptErrors) {
  struct Case {
    const char* what;
    std::function<void(Server::MatchInfo&, FakeSource&)> change;
    const char* detailFragment;
  };
  const Case cases[] = {
      {"irreparable line-up",
       [](Server::MatchInfo& i, FakeSource& s) {
         // The second c0 is dropped and, with no squad to draw from, slot 22 stays open.
         i.playerLineUp.units[22] = Record("c0", "dup");
         s.squad.clear();
       },
       "LineUp is invalid and we can't fix it."},
      {"unknown player formation",
       [](Server::MatchInfo& i, FakeSource&) { i.playerLineUp.formation = "nope"; },
       "no formation nope"},
      {"unknown opponent formation",
       [](Server::MatchInfo& i, FakeSource&) { i.opponentLineUp.formation = "nope"; },
       "no formation nope"},
      {"unknown card",
       [](Server::MatchInfo& i, FakeSource&) { i.opponentLineUp.units[0].unitId = "zz"; },
       "UnitDoesNotExistOnDictionary"},
  };
  for (const Case& c : cases) {
    result.reset();
    error.reset();
    Server::MatchInfo info = Info();
    // A change may alter the source as well as the match info, so its maps and squad are copied
    // here and put back at the end of each pass; otherwise later cases would run with an empty
    // squad.
    FakeSource backup = *source;
    c.change(info, *source);
    Run(info);
    EXPECT_EQ(result, nullptr) << c.what;
    ASSERT_TRUE(error.has_value()) << c.what;
    // The outer code is the same whatever went wrong; the cause shows only in the details text,
    // which is searched for a fragment.
    EXPECT_EQ(error->errorCode, ZqErrorCode::ExecuteCloudScriptError) << c.what;
    EXPECT_EQ(error->serverError, Server::EErrorCodes::UNKNOWN);
    EXPECT_NE(error->errorDetails.find(c.detailFragment), std::string::npos)
        << c.what << ": " << error->errorDetails;
    *source = backup;
  }
}

TEST_F(MatchGameplayInfoTest, LeagueMatchesCarryTheLeagueState) {
  Server::LeagueData data;
  data.LeagueConfiguration.id = "L1";
  data.LeagueConfiguration.requirements.minUnit = {2, Server::EMetalType::SILVER};
  data.LeagueConfiguration.requirements.maxUnit = {4, Server::EMetalType::GOLD};
  data.LeagueState.id = "L1";
  data.LeagueState.fans = 3;
  data.LeagueState.winStreak = 2;
  auto league = std::make_shared<LeagueEntity>(data);
  source->leagues["L1"] = league;
  Server::MatchInfo info = Info();
  info.matchType = Server::EMatchType::LEAGUE;
  // The league to look up is named in this JSON text.
  info.matchExtraData = "{\"leagueId\":\"L1\"}";
  Run(info);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ExtraData.MatchType, Server::EMatchType::LEAGUE);
  // The state and requirements as they were at the start; a later change does not reach it.
  auto raw = Server::ParseJsonText<Server::LeagueMatchExtraData>(result->ExtraData.RawData);
  ASSERT_TRUE(raw.Ok()) << result->ExtraData.RawData;
  EXPECT_EQ(raw->LeagueState.id, "L1");
  EXPECT_EQ(raw->LeagueState.fans, 3);
  EXPECT_EQ(raw->LeagueState.winStreak, 2);
  EXPECT_EQ(raw->LeagueRequirements.minUnit.star, 2);
  EXPECT_EQ(raw->LeagueRequirements.maxUnit.metal, Server::EMetalType::GOLD);
  Server::LeagueState later = data.LeagueState;
  later.fans = 90;
  // The raw data is text written when the match was created, so it still reads 3 fans after the
  // entity moves on to 90.
  league->UpdateState(later);
  EXPECT_EQ(Server::ParseJsonText<Server::LeagueMatchExtraData>(result->ExtraData.RawData)
                ->LeagueState.fans,
            3);
  // An unknown league leaves the raw data empty.
  info.matchExtraData = "{\"leagueId\":\"L2\"}";
  result.reset();
  Run(info);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ExtraData.RawData, "");
  // The league id is known again, but the match type is not LEAGUE, so no league data is attached.
  info.matchExtraData = "{\"leagueId\":\"L1\"}";
  info.matchType = Server::EMatchType::TOUR;
  result.reset();
  Run(info);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ExtraData.RawData, "");
}

// The input is built twice because each one carries its own random generator, and both matches
// have to start from a fresh one.
TEST_F(MatchGameplayInfoTest, SameSeedAndLineUpsGiveTheSameMatch) {
  Run(Info());
  auto first = result;
  result.reset();
  Run(Info());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(result, nullptr);
  auto a = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(first->MatchInput, PredefinedMatchPlays());
  auto b = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(result->MatchInput, PredefinedMatchPlays());
  EXPECT_EQ(a->playList, b->playList);
  EXPECT_EQ(a->randomSeed, b->randomSeed);
  // The second Get reused the runtime that the first RunMatch had handed back, so one object is
  // parked, not two. No tick is needed for it.
  EXPECT_EQ(ObjectPool::ParkedCount<UC_MatchRuntime>(), 1u);  // the runtime went straight back
}

TEST_F(MatchGameplayInfoTest, EndMatchStatisticsOfAHalf) {
  Run(Info());
  ASSERT_NE(result, nullptr);
  auto half =
      ObjectPool::Get<UC_MatchRuntime>()->RunMatch(result->MatchInput, PredefinedMatchPlays());
  Server::MatchTimeStats stats = GenerateMatchTimeStatsHelper::GetMatchTimeStats(*half);
  EXPECT_EQ(stats.playerGoals, half->CountPlayerGoals());
  EXPECT_EQ(stats.opponentGoals, half->CountOpponentGoals());
  // The statistics carry the instance id given in SetUp, not the catalog id "F7".
  EXPECT_EQ(stats.playerLineUp.Formation, "inst-F7");
  ASSERT_EQ(stats.playerLineUp.Units.size(), 24u);
  // Slot 1 is not among the used slots and is reported as an empty string, which keeps the list at
  // 24 entries; slot 2 is the second used slot, hence "p1".
  EXPECT_EQ(stats.playerLineUp.Units[1], "");
  EXPECT_EQ(stats.playerLineUp.Units[2], "p1");
  ASSERT_EQ(stats.opponentLineUp.Units.size(), 24u);
  const LineUp& p = *result->MatchInput.playerLineUp;
  // Each area is compared on the stat that counts there: attack and pass while the player has the
  // ball, defense while the opponent has it.
  EXPECT_EQ(stats.playerAreaStats.playerAttackAreaStats.onPlayerPossessionStat,
            p.GetFieldAreaValue(EFieldAreas::ATTACK, EStatType::ATTACK));
  EXPECT_EQ(stats.playerAreaStats.playerMidfieldAreaStats.onPlayerPossessionStat,
            p.GetFieldAreaValue(EFieldAreas::MIDFIELD, EStatType::PASS));
  EXPECT_EQ(stats.playerAreaStats.playerDefenseAreaStats.onOpponentPossessionStat,
            p.GetFieldAreaValue(EFieldAreas::DEFENSE, EStatType::DEFENSE));
}

TEST_F(MatchGameplayInfoTest, CreateMatchLineUp) {
  auto useCase = ObjectPool::Get<UC_CreateMatchLineUp>();
  useCase->SetDataSource(source);
  std::shared_ptr<LineUp> built;
  useCase->Create(LineUpOf("x", 5)).OnSuccess([&](const std::shared_ptr<LineUp>& l) { built = l; });
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->id(), 0);
  EXPECT_EQ(built->GetUnitAtPosition(0)->id, "c5");

  auto second = ObjectPool::Get<UC_CreateMatchLineUp>();
  second->SetDataSource(source);
  Server::PopulatedLineUp bad = LineUpOf("x", 5);
  bad.formation = "nope";
  std::optional<ZqError> failure;
  second->Create(bad).OnFail([&](const ZqError& e) { failure = e; });
  ASSERT_TRUE(failure.has_value());
  // Used on its own, this use case passes the source's error on unchanged, whereas
  // UC_CreateMatchGameplayInfo wraps it.
  EXPECT_EQ(failure->errorCode, ZqErrorCode::FormationDoesNotExistOnDictionary);
}

}  // namespace
}  // namespace zq
