/*
 * Plays matches from the opponent search to the end answer through pooled use cases, against a
 * backend whose functions a test can replace. Start fetches opponents and then starts an
 * exhibition; the runtime is run once per half, and the two outputs form a MatchResult that needs
 * the match id before it goes to the end call. Backend answers arrive while the engine runs, so
 * the tests run it until a callback has filled a local variable. Recorders for telemetry and
 * claims are bound in the project container, where the use cases find them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/match/ds_cache_half_time.h"
#include "backend/match/ds_cache_match.h"
#include "economy/common/i_add_claim_manager.h"
#include "economy/match/uc_end_match.h"
#include "economy/match/uc_get_opponents.h"
#include "economy/match/uc_half_time.h"
#include "economy/match/uc_start_match.h"
#include "economy/substitution/uc_line_up_substitution.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/i_telemetry_user_state.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "match/engine/simulation/uc_match_runtime.h"
#include "platform/di/container.h"
#include "records/league_records.h"
#include "records/record.h"
#include "records/tour_records.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

using Server::EMatchType;

// The claim manager's face for the claims an answer carries.
class ClaimsAdded final : public IAddClaimManager {
 public:
  // Ids are appended in the order they arrive and are never cleared, so a test can compare the
  // whole list and notice a claim that is missing, repeated or out of order.
  void AddClaims(const std::vector<Server::Claim>& claims) override {
    for (const Server::Claim& claim : claims) ids.push_back(claim.id);
  }
  std::vector<std::string> ids;
};

// The analytics user state, told each level a match ends on.
class LevelsSeen final : public ITelemetryUserState {
 public:
  void PlayerWatchedAd() override {}
  void PlayerEnterOnStore() override {}
  void UserPlayedTour(int32_t difficulty) override { tours.push_back(difficulty); }
  void ReachToLevel(int32_t newLevel) override { levels.push_back(newLevel); }
  std::vector<int32_t> levels;
  std::vector<int32_t> tours;
};

// The screens the match steps report to the screen tracking.
class ScreensSeen final : public ITelemetryDispatcher {
 public:
  // Events of other types give null in the pointer cast and are dropped, which leaves a plain list
  // of screen names in the order they were reported.
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (auto* screen = dynamic_cast<const OpenScreenTelemetryEvent*>(&event)) {
      screens.push_back(screen->ScreenName);
    }
  }
  std::vector<std::string> screens;
};

class MatchFlowTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    // The Gameplay scene's container holds the half-time cache.
    auto scene = std::make_shared<di::Container>(Containers::Project());
    // Substitute and Available build new objects on each call, so the count of substitutions has
    // to live in one cache that they share; AsSingle provides that within the scene.
    scene->Bind<IDS_Cache_HalfTime>().To<DS_Cache_HalfTime>().FromNew().AsSingle();
    Containers::SetScene(scene);
    Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(
        std::static_pointer_cast<ITelemetryDispatcher>(screens_));
  }
  std::shared_ptr<ScreensSeen> screens_ = std::make_shared<ScreensSeen>();

  // Runs the engine until the value is set or the limit of 5.0 is reached. A timeout records a
  // test failure but does not stop the test: the caller gets a default T, which is a null pointer
  // for the shared pointers used in Start.
  template <class T>
  T Await(std::optional<T>& value) {
    EXPECT_TRUE(engine_.RunUntil([&] { return value.has_value(); }, 5.0));
    return value.value_or(T{});
  }

  // The opponent search has to be answered before the match is started, so each step is awaited in
  // turn. The result is null when the start gives no answer in time, which is why callers assert
  // on it before they read MatchInput.
  std::shared_ptr<MatchGameplayInfo> Start() {
    std::optional<std::shared_ptr<Server::GetMatchOpponentsResponse>> opponents;
    ObjectPool::Get<UC_GetOpponents>()
        ->Get(LineUps()->GetActiveLineUpIndex(), false, EMatchType::EXIBITION, "")
        .OnSuccess(
            [&](const std::shared_ptr<Server::GetMatchOpponentsResponse>& r) { opponents = r; });
    std::shared_ptr<Server::GetMatchOpponentsResponse> offered = Await(opponents);
    EXPECT_TRUE(offered && !offered->opponentData.empty());

    std::optional<std::shared_ptr<MatchGameplayInfo>> started;
    ObjectPool::Get<UC_StartMatch>()
        ->StartMatch(EMatchType::EXIBITION, "", 0)
        .OnSuccess([&](const std::shared_ptr<MatchGameplayInfo>& info) { started = info; });
    return Await(started);
  }

  // Both halves of the started match played out with the predefined plays.
  static MatchResult PlayBothHalves(MatchGameplayInfo& info) {
    std::shared_ptr<MatchTimeOutput> first =
        ObjectPool::Get<UC_MatchRuntime>()->RunMatch(info.MatchInput, PredefinedMatchPlays());
    std::shared_ptr<MatchTimeOutput> second =
        ObjectPool::Get<UC_MatchRuntime>()->RunMatch(info.MatchInput, PredefinedMatchPlays());
    MatchResult result(first, second);
    // The id is copied from the match input so that the end call names the match that was started.
    result.MatchId = info.MatchInput.matchId;
    return result;
  }

  // Substitutes `incoming` for `outgoing` in the active line-up at half time.
  std::optional<ZqError> Substitute(const std::string& outgoing, const std::string& incoming) {
    std::shared_ptr<LineUp> active = CachedLineUp(LineUps()->GetActiveLineUpIndex());
    // Takes the unit the line-up itself holds at the outgoing unit's position. When there is none,
    // the squad's unit is passed instead, so the use case and not this helper decides whether the
    // substitution is refused.
    std::shared_ptr<Unit> out =
        active->GetUnitAtPosition(active->GetUnitPosition(SquadUnit(outgoing).get()));
    std::optional<ZqError> failed;
    UC_LineUpSubstitutionHalfTime substitution;
    // The engine is not run here, so a refusal is seen only if it is reported within the call. An
    // empty return value means that no failure was reported, hence EXPECT_FALSE for a substitution
    // that should work.
    substitution.DoSubstitution(active, SquadUnit(incoming), out ? out : SquadUnit(outgoing), "")
        .OnFail([&](const ZqError& e) { failed = e; });
    return failed;
  }
  int Available() { return R_HalfTime().AvailableSubstitutions(); }
};

TEST_F(MatchFlowTest, AWholeMatchThroughTheUseCasesIsStoredByTheServer) {
  // Read before the match starts, so that the checks at the end compare differences and do not
  // depend on the record the player begins with.
  const Server::MatchStatistics before = ServerState().matchStatistics;
  std::shared_ptr<MatchGameplayInfo> info = Start();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->MatchInput.playerLineUp, nullptr);
  UniqueInstanceLocator::GetClass<DS_Cache_GameState>()->IsPlayingMatch = true;

  std::shared_ptr<MatchTimeOutput> first =
      ObjectPool::Get<UC_MatchRuntime>()->RunMatch(info->MatchInput, PredefinedMatchPlays());
  ASSERT_NE(first, nullptr);

  // Half time: three substitutions, then one of the units taken out comes back.
  std::optional<std::pair<int, int>> halfTime;
  // The result is asserted without running the engine, so the callback has to fire within the
  // call. Three available out of a maximum of three is the count before any substitution.
  UC_HalfTime().GoToHalfTime(std::nullopt).OnSuccess([&](int available, int maximum) {
    halfTime = {available, maximum};
  });
  ASSERT_TRUE(halfTime.has_value());
  EXPECT_EQ(*halfTime, std::make_pair(3, 3));
  const int active = LineUps()->GetActiveLineUpIndex();
  std::vector<std::string> initial;
  for (const auto& unit : CachedLineUp(active)->GetUnits()) {
    // Empty positions are skipped, so the indexes used below refer to real units and not to places
    // on the field.
    if (unit) initial.push_back(unit->instanceId);
  }
  // Three units go out and a fourth attempt is refused, so the scenario needs at least four units
  // on each side.
  ASSERT_GE(initial.size(), 4u);
  std::vector<std::string> bench;
  // The incoming units are taken from another line-up: index 1 when the active one is 0, otherwise
  // index 0. The steps below count on them not being in the active line-up as well, since a unit
  // already on the field is refused.
  for (const std::string& id : CachedLineUp(active == 0 ? 1 : 0)->GetInstanceIds()) {
    if (!id.empty()) bench.push_back(id);
  }
  ASSERT_GE(bench.size(), 4u);
  // This is a copy, not a reference, so a write to the server's line-up during half time would
  // show up in the later comparison.
  const std::vector<std::string> stored =
      ServerState().playerLineUps.LineUps.at(static_cast<size_t>(active)).Units;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Substitute(initial[static_cast<size_t>(i)], bench[static_cast<size_t>(i)]));
    // The count falls by one with each accepted substitution: 2 after the first, 1 after the
    // second and 0 after the third.
    EXPECT_EQ(Available(), 2 - i);
  }
  // None left: a fourth initial unit stays on the field.
  EXPECT_TRUE(Substitute(initial[3], bench[3]));
  EXPECT_EQ(Available(), 0);
  // A unit already on the field cannot come in a second time, and costs nothing.
  EXPECT_TRUE(Substitute(bench[0], bench[1]));
  EXPECT_EQ(Available(), 0);
  // The first unit taken out comes back for its substitute: one substitution back.
  EXPECT_FALSE(Substitute(bench[0], initial[0]));
  EXPECT_EQ(Available(), 1);
  // Nothing was written to the server while the match is played.
  Settle();
  EXPECT_EQ(ServerState().playerLineUps.LineUps.at(static_cast<size_t>(active)).Units, stored);

  // The second half gets a copy of the input with the line-up read again from the cache, so that
  // the units brought in at half time are the ones passed to the simulation.
  MatchInput second = info->MatchInput;
  second.playerLineUp = CachedLineUp(active);
  std::shared_ptr<MatchTimeOutput> secondHalf =
      ObjectPool::Get<UC_MatchRuntime>()->RunMatch(second, PredefinedMatchPlays());
  MatchResult result(first, secondHalf);
  result.MatchId = info->MatchInput.matchId;

  auto levels = std::make_shared<LevelsSeen>();
  // The recorder is bound before the end call, which is expected to report exactly one level: the
  // one in the server's answer.
  Containers::Project()->Bind<ITelemetryUserState>().FromInstance(levels);
  std::optional<Server::EndMatchResponse> ended;
  ObjectPool::Get<UC_EndMatch>()
      ->EndMatch(result)
      .OnSuccess([&](const Server::EndMatchResponse& r) { ended = r; })
      .OnFail([](const ZqError& e) { ADD_FAILURE() << e.ToString(); });
  const Server::EndMatchResponse reply = Await(ended);
  ASSERT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS) << reply.additionalInfo;
  EXPECT_EQ(reply.matchResult, result.GetMatchResult());
  EXPECT_EQ(levels->levels, (std::vector<int32_t>{reply.userProgression.level}));
  // Comparing the whole list also shows that starting the match and making substitutions add no
  // screen of their own.
  EXPECT_EQ(screens_->screens,
            (std::vector<std::string>{"Partido_MediaParte", "Partido_Resultado"}));
  UniqueInstanceLocator::GetClass<DS_Cache_GameState>()->IsPlayingMatch = false;

  const Server::MatchStatistics after = ServerState().matchStatistics;
  EXPECT_EQ(after.total, before.total + 1);
  // Just one of the three outcome counters may move. For a draw, the expected differences for
  // victory, draw and defeat are 0, 1 and 0.
  EXPECT_EQ(after.victory - before.victory,
            result.GetMatchResult() == Server::EMatchResult::VICTORY ? 1 : 0);
  EXPECT_EQ(after.draw - before.draw,
            result.GetMatchResult() == Server::EMatchResult::DRAW ? 1 : 0);
  EXPECT_EQ(after.defeat - before.defeat,
            result.GetMatchResult() == Server::EMatchResult::DEFEAT ? 1 : 0);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(MatchFlowTest, AMatchEndedTwiceIsRefusedAndCountedOnce) {
  std::shared_ptr<MatchGameplayInfo> info = Start();
  ASSERT_NE(info, nullptr);
  std::shared_ptr<MatchTimeOutput> first =
      ObjectPool::Get<UC_MatchRuntime>()->RunMatch(info->MatchInput, PredefinedMatchPlays());
  MatchInput again = info->MatchInput;
  std::shared_ptr<MatchTimeOutput> second =
      ObjectPool::Get<UC_MatchRuntime>()->RunMatch(again, PredefinedMatchPlays());
  MatchResult result(first, second);
  result.MatchId = info->MatchInput.matchId;

  std::optional<Server::EndMatchResponse> ended;
  ObjectPool::Get<UC_EndMatch>()->EndMatch(result).OnSuccess(
      [&](const Server::EndMatchResponse& r) { ended = r; });
  ASSERT_EQ(Await(ended).errorCode, Server::EErrorCodes::SUCCESS);
  // Taken after the first end was accepted, so an unchanged total later on shows that the second
  // call counted nothing.
  const Server::MatchStatistics once = ServerState().matchStatistics;

  std::optional<ZqError> failed;
  // The same result goes in again with the same match id, and the refusal has to arrive through
  // OnFail.
  ObjectPool::Get<UC_EndMatch>()->EndMatch(result).OnFail([&](const ZqError& e) { failed = e; });
  EXPECT_TRUE(engine_.RunUntil([&] { return failed.has_value(); }, 5.0));
  EXPECT_EQ(ServerState().matchStatistics.total, once.total);
}

TEST_F(MatchFlowTest, TheOpponentSearchWidensABoundedNumberOfTimesThenGoesToTheFatalHandler) {
  std::vector<int32_t> counters;
  backend_->RegisterFunction(
      "DefineMatchOpponents", [&counters](const sdk::backend::CloudScriptContext& call) {
        // The default of -1 makes a call without a counter visible, because no expected value is
        // negative.
        counters.push_back(call.args.value("expandRangeCounter", -1));
        return sdk::backend::CloudScriptOutcome::Ok(
            {{"errorCode",
              static_cast<int>(Server::EErrorCodes::LEADERBOARD_SMALLER_THAN_REQUESTED)},
             {"additionalInfo", "too few players"}});
      });
  bool settled = false;
  ObjectPool::Get<UC_GetOpponents>()
      ->Get(LineUps()->GetActiveLineUpIndex(), false, EMatchType::EXIBITION, "")
      .Finally([&] { settled = true; });
  // The promise is expected to stay pending, so there is no callback to wait for; the engine runs
  // for a fixed time that has to be long enough for all the retries.
  engine_.RunFor(5.0);
  std::vector<int32_t> expected;
  // The first search carries 0 and the limit itself is included, so there is one call more than
  // the limit. A limit of 2 would give 0, 1 and 2.
  for (int i = 0; i <= UC_GetOpponents::kMaxExpandRange; ++i) expected.push_back(i);
  EXPECT_EQ(counters, expected);
  ASSERT_EQ(fatal_.size(), 1u);
  EXPECT_EQ(fatal_[0].serverError, Server::EErrorCodes::LEADERBOARD_SMALLER_THAN_REQUESTED);
  // After the error has gone to the fatal handler the promise is left unsettled, so not even
  // Finally runs. Code that waits on it must not count on being called back.
  EXPECT_FALSE(settled);
}

TEST_F(MatchFlowTest, AnEndAnswerOfAnUnknownMatchTypeFailsBeforeAnythingChanges) {
  std::shared_ptr<MatchGameplayInfo> info = Start();
  ASSERT_NE(info, nullptr);
  MatchResult result = PlayBothHalves(*info);
  // The pointer itself is kept, so the later comparison fails if the cached opponents are cleared
  // or replaced, even by an equal object.
  auto kept = UniqueInstanceLocator::GetClass<DS_Cache_Match>()->lastMatchOpponents;
  ASSERT_NE(kept, nullptr);
  auto statistics = ObjectPool::Get<R_MatchStatistics>()->GetMatchStatistics();
  ASSERT_NE(statistics, nullptr);
  // The number is copied out because the statistics object could be updated in place, and then
  // comparing it with itself would prove nothing.
  const int32_t before = statistics->Total;
  // An errorCode of 0 lets the end call succeed in the other tests, so the match type 9 is what
  // has to make this answer fail.
  backend_->RegisterFunction("EndMatch", [](const sdk::backend::CloudScriptContext&) {
    return sdk::backend::CloudScriptOutcome::Ok({{"errorCode", 0}, {"matchType", 9}});
  });

  std::optional<ZqError> failed;
  ObjectPool::Get<UC_EndMatch>()->EndMatch(result).OnFail([&](const ZqError& e) { failed = e; });
  ASSERT_TRUE(engine_.RunUntil([&] { return failed.has_value(); }, 5.0));
  // The error has to name the field at fault, so that a failure for some other reason does not
  // pass this test.
  EXPECT_NE(failed->errorDetails.find("matchType"), std::string::npos) << failed->errorDetails;
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Match>()->lastMatchOpponents, kept);
  EXPECT_EQ(ObjectPool::Get<R_MatchStatistics>()->GetMatchStatistics()->Total, before);
}

TEST_F(MatchFlowTest, TheClaimsAnEndAnswerCarriesReachTheClaimManager) {
  std::shared_ptr<MatchGameplayInfo> info = Start();
  ASSERT_NE(info, nullptr);
  MatchResult result = PlayBothHalves(*info);
  auto claims = std::make_shared<ClaimsAdded>();
  // The recorder has to be bound before EndMatch is called, as the claims are handed over while
  // the answer is being handled.
  Containers::Project()->Bind<IAddClaimManager>().FromInstance(claims);
  backend_->RegisterFunction("EndMatch", [](const sdk::backend::CloudScriptContext&) {
    // The extra braces matter: each claim is an object made of one key and value pair, and the two
    // objects together form the array under "claims".
    return sdk::backend::CloudScriptOutcome::Ok(
        {{"errorCode", 0},
         {"matchType", 0},
         {"pendingClaims", {{"claims", {{{"id", "squad_new_unit"}}, {{"id", "album"}}}}}}});
  });

  bool done = false;
  ObjectPool::Get<UC_EndMatch>()->EndMatch(result).OnSuccess(
      [&](const Server::EndMatchResponse&) { done = true; });
  ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 5.0));
  EXPECT_EQ(claims->ids, (std::vector<std::string>{"squad_new_unit", "album"}));
}

TEST_F(MatchFlowTest, ALeagueMatchAnswerUpdatesItsLeagueAndLeavesTheOthers) {
  std::shared_ptr<MatchGameplayInfo> info = Start();
  ASSERT_NE(info, nullptr);
  MatchResult result = PlayBothHalves(*info);
  auto leagues = Containers::TryResolve<IR_Leagues>();
  ASSERT_NE(leagues, nullptr);
  std::vector<Server::LeagueData> data(2);
  data[0].LeagueConfiguration.id = "league_a";
  data[0].LeagueState.id = "league_a";
  // The fan counts differ, 10 here and 20 for the other league, so a change made to the wrong
  // league can be told from one made to the right one.
  data[0].LeagueState.fans = 10;
  data[1].LeagueConfiguration.id = "league_b";
  data[1].LeagueState.id = "league_b";
  data[1].LeagueState.fans = 20;
  leagues->SetLeaguesData(data, false);

  // The answer names league_a with more fans; then one names a league nobody knows.
  std::string extra = R"({"leagueState": {"id": "league_a", "fans": 35, "winStreak": 2}})";
  // The text is captured by reference, so assigning a new value to extra changes the next answer
  // without registering the function again.
  backend_->RegisterFunction("EndMatch", [&extra](const sdk::backend::CloudScriptContext&) {
    return sdk::backend::CloudScriptOutcome::Ok(
        {{"errorCode", 0}, {"matchType", 2}, {"matchExtraResult", extra}});
  });
  // The same result can be ended twice here because the replaced function keeps no record of
  // finished matches and answers each call with success.
  auto end = [&] {
    bool done = false;
    ObjectPool::Get<UC_EndMatch>()->EndMatch(result).OnSuccess(
        [&](const Server::EndMatchResponse&) { done = true; });
    EXPECT_TRUE(engine_.RunUntil([&] { return done; }, 5.0));
  };
  end();
  EXPECT_EQ(leagues->GetLeagueEntity("league_a")->LeagueState().fans, 35);
  EXPECT_EQ(leagues->GetLeagueEntity("league_a")->LeagueState().winStreak, 2);
  EXPECT_EQ(leagues->GetLeagueEntity("league_b")->LeagueState().fans, 20);

  // A league that is not known does not fail the match: end() still requires success, and the 99
  // fans must not land on either of the two leagues.
  extra = R"({"leagueState": {"id": "league_gone", "fans": 99}})";
  end();
  EXPECT_EQ(leagues->GetLeagueEntity("league_a")->LeagueState().fans, 35);
  EXPECT_EQ(leagues->GetLeagueEntity("league_b")->LeagueState().fans, 20);
}

TEST_F(MatchFlowTest, LeagueOpponentsBringTheLeagueStateAndATourStartIsReported) {
  // Starts from a copy of the league's present state, so that only the fans and the re-roll
  // counter differ in what the server sends back.
  Server::LeagueState state =
      Containers::Resolve<IR_Leagues>()->GetLeagueEntity("league_s3_gold")->LeagueState();
  state.fans = 4321;
  state.reRollState.reRollCounter = 2;
  Server::LeagueOpponentsExtraData extra;
  extra.leagueState = state;
  Server::GetMatchOpponentsResponse offered;
  // The league state is JSON text inside a field of the answer, so it is turned into text here and
  // once more when the whole answer is built.
  offered.matchExtraData = Server::ToJsonText(extra);
  // The search uses two backend functions: this one only reports success, and the opponents with
  // their extra data come from GetMatchOpponents.
  backend_->RegisterFunction("DefineMatchOpponents", [](const sdk::backend::CloudScriptContext&) {
    return sdk::backend::CloudScriptOutcome::Ok(sdk::backend::Json{{"errorCode", 0}});
  });
  backend_->RegisterFunction("GetMatchOpponents", [&](const sdk::backend::CloudScriptContext&) {
    return sdk::backend::CloudScriptOutcome::Ok(
        sdk::backend::Json::parse(Server::ToJsonText(offered)));
  });
  bool got = false;
  ObjectPool::Get<UC_GetOpponents>()
      ->Get(LineUps()->GetActiveLineUpIndex(), false, EMatchType::LEAGUE, "")
      .OnSuccess([&](const std::shared_ptr<Server::GetMatchOpponentsResponse>&) { got = true; });
  ASSERT_TRUE(engine_.RunUntil([&] { return got; }, 5.0));
  auto league = Containers::Resolve<IR_Leagues>()->GetLeagueEntity("league_s3_gold");
  // 4321 and 2 were placed in the server's answer alone, so finding them here shows that the
  // opponent search wrote the league state to the repository.
  EXPECT_EQ(league->LeagueState().fans, 4321);
  EXPECT_EQ(league->LeagueState().reRollState.reRollCounter, 2);

  // A tour match reports the tour's difficulty once the server answered.
  auto levels = std::make_shared<LevelsSeen>();
  Containers::Project()->Bind<ITelemetryUserState>().FromInstance(levels);
  backend_->RegisterFunction("StartMatch", [](const sdk::backend::CloudScriptContext&) {
    return sdk::backend::CloudScriptOutcome::Ok(sdk::backend::Json{{"errorCode", 0}});
  });
  Server::TourFullId tour;
  tour.id = "T1";
  tour.difficulty = Server::ETourDifficulty::HARD;
  bool settled = false;
  ObjectPool::Get<UC_StartMatch>()
      ->StartMatch(EMatchType::TOUR, Server::ToJsonText(tour), 0)
      .Finally([&] { settled = true; });
  ASSERT_TRUE(engine_.RunUntil([&] { return settled; }, 5.0));
  // The user state takes the difficulty as a plain number, and HARD is expected to arrive as 3.
  EXPECT_EQ(levels->tours, (std::vector<int32_t>{3}));
}

}  // namespace
}  // namespace zq
