/*
 * Checks improving, ranking up, promoting and selling units, which change the local caches first
 * and let the server follow. A test makes the call, reads the caches at once, then runs Settle()
 * and compares the server's state with them. SetUp() writes an edited copy of the title to a
 * folder of its own, so that each upgrade is possible. Errors take two ways: input refused locally
 * reaches OnFail, while an error from the server arrives after the promise has settled and goes to
 * fatal_.
 */
#include "economy/unit_progression/uc_unit_upgrades.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/unit_progression/uc_sell_unit.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

using sdk::backend::CloudScriptContext;
using sdk::backend::CloudScriptOutcome;

// The shipped title with a squad that can make every upgrade: INST0040 at the highest level of
// its first star (it may rank up), INST0041 at the highest level and star on bronze (it may be
// promoted), INST0099 in no line-up (it may be sold), and the merit currencies rank-ups cost.
class UnitUpgradesTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    contentFolder_ =
        std::filesystem::temp_directory_path() / ("zq_unit_upgrades_" + std::to_string(::getpid()));
    std::filesystem::create_directories(contentFolder_);
    nlohmann::json title;
    // The path is relative, so the tests must be started from the folder that contains content/.
    std::ifstream("content/server/title.json") >> title;
    nlohmann::json& state = title["initialData"];
    for (nlohmann::json& unit : state["inventory"]["units"]) {
      if (unit["itemInstanceId"] == "INST0040") {
        unit["customData"] = {{"level", 10}, {"xp", 0}, {"metal", 1}, {"frame", 1}, {"star", 1}};
      }
      // INST0041 and its promotion partner INST0042, both bronze at their highest level.
      if (unit["itemInstanceId"] == "INST0041" || unit["itemInstanceId"] == "INST0042") {
        unit["customData"] = {{"level", 50}, {"xp", 0}, {"metal", 1}, {"frame", 1}, {"star", 5}};
      }
    }
    // Copied from the first unit, with only the instance id changed. It is added after the loop,
    // since adding to the array during the loop could invalidate its iterators.
    nlohmann::json spare = state["inventory"]["units"][0];
    spare["itemInstanceId"] = "INST0099";
    state["inventory"]["units"].push_back(spare);
    for (nlohmann::json& currency : state["currencies"]) {
      if (currency["Id"] == "CR") currency["Value"] = 5000000;
    }
    for (const char* tier : {"B", "S", "G"}) {
      // The two loops join tier and kind into nine ids, from BDM for "B" and "DM" to GAM for "G"
      // and "AM".
      for (const char* kind : {"DM", "PM", "AM"}) {
        state["currencies"].push_back({{"Id", std::string(tier) + kind},
                                       {"Value", 100000},
                                       {"LastChangeTime", 0},
                                       {"LastRechargeTime", 0}});
      }
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // base set-up runs.
    std::ofstream(contentFolder_ / "title.json") << title.dump();
    EconomyFlowFixture::SetUp();
  }
  void TearDown() override {
    // The fixture is taken down before its content folder is deleted. The error code version of
    // remove_all does not throw when a file cannot be removed.
    EconomyFlowFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(contentFolder_, ec);
  }

  int32_t CachedBalance(const std::string& id) {
    std::shared_ptr<PlayerDataCurrency> currency;
    auto cache = UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
    // -1 marks a currency the cache does not have, so that it cannot be mistaken for a balance of
    // 0.
    if (!cache->GetCurrency(id, currency).IsSuccess() || !currency) return -1;
    return currency->amount;
  }
  static bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // Looks through the normal line-ups and the league ones, because a unit that is gone must not be
  // left in either kind.
  static bool InAnyStoredLineUp(const Server::GetInitialDataResponse& state,
                                const std::string& id) {
    for (const Server::LineUp& lineUp : state.playerLineUps.LineUps) {
      if (Holds(lineUp.Units, id)) return true;
    }
    for (const Server::LeagueLineUp& league : state.playerLineUps.LeagueLineUps) {
      if (Holds(league.lineUp.Units, id)) return true;
    }
    return false;
  }
  // The stored unit has the squad's values.
  void ExpectStoredAsCached(const Server::GetInitialDataResponse& state, const std::string& id) {
    SCOPED_TRACE(id);
    // The result is null for an unknown id. Callers keep the state in a local variable, so the
    // pointer does not outlive the data it was found in.
    const Server::InventoryUnit* stored = FindUnit(state, id);
    std::shared_ptr<Unit> cached = SquadUnit(id);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(stored->customData.level, cached->level);
    EXPECT_EQ(stored->customData.xp, cached->xp);
    EXPECT_EQ(stored->customData.star, cached->star);
    // The two sides use different enum types for the metal, so they are compared by number.
    EXPECT_EQ(static_cast<int>(stored->customData.metal), static_cast<int>(cached->metal));
  }
};

TEST_F(UnitUpgradesTest, ImproveChangesTheCachesAtOnceAndTheServerAgrees) {
  std::shared_ptr<Unit> main = SquadUnit("INST0000");
  // Saved as a number now, because `main` may be the very object the upgrade changes.
  const int32_t xpBefore = main->xp;
  const int32_t creditsBefore = CachedBalance("CR");
  const int32_t storedBefore = Balance(ServerState(), "CR");
  // One sacrifice from a normal line-up, one from the league's.
  std::vector<std::shared_ptr<Unit>> sacrifices = {SquadUnit("INST0012"), SquadUnit("INST0033")};

  std::shared_ptr<ImproveUnitResult> result;
  ObjectPool::Get<UC_ImproveUnit>()
      ->ImproveUnit(main, sacrifices)
      .OnSuccess([&](const std::shared_ptr<ImproveUnitResult>& r) { result = r; });
  // Without Settle(), a result here means that the promise was fulfilled before the server
  // answered.
  ASSERT_NE(result, nullptr);
  // At once, before any answer.
  std::shared_ptr<Unit> improved = SquadUnit("INST0000");
  // Level and xp are joined into one number, so a level gained counts as progress even if xp
  // starts again: level 2 with 0 xp gives 2000, which beats 1000 plus any old xp below 1000. The
  // right side takes the old level as 1.
  EXPECT_GT(improved->level * 1000 + improved->xp, 1000 + xpBefore);
  std::shared_ptr<Unit> gone;
  // A failed lookup and a lookup that yields null both count as gone.
  EXPECT_FALSE(Squad()->GetUnit("INST0012", gone).IsSuccess() && gone);
  EXPECT_FALSE(Holds(CachedLineUp(1)->GetInstanceIds(), "INST0012"));
  EXPECT_FALSE(Holds(LineUps()->GetLeagueLineUp("league_s3_gold")->GetInstanceIds(), "INST0033"));
  // The cached credits must have dropped by exactly the cost named in the result, so a screen can
  // show that cost as it is.
  EXPECT_EQ(CachedBalance("CR"), creditsBefore - result->creditsCost);

  Settle();
  const Server::GetInitialDataResponse state = ServerState();
  ExpectStoredAsCached(state, "INST0000");
  EXPECT_EQ(FindUnit(state, "INST0012"), nullptr);
  EXPECT_EQ(FindUnit(state, "INST0033"), nullptr);
  EXPECT_FALSE(InAnyStoredLineUp(state, "INST0012"));
  EXPECT_FALSE(InAnyStoredLineUp(state, "INST0033"));
  // The server debited what the client did.
  EXPECT_EQ(Balance(state, "CR") - storedBefore, CachedBalance("CR") - creditsBefore);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(UnitUpgradesTest, RankUpAndPromoteChangeTheSquadAtOnceAndTheServerAgrees) {
  const std::vector<std::string> currencies = {"CR", "BDM", "BPM", "BAM", "SDM", "SPM", "SAM"};
  std::map<std::string, int32_t> cachedBefore;
  std::map<std::string, int32_t> storedBefore;
  const Server::GetInitialDataResponse initial = ServerState();
  for (const std::string& id : currencies) {
    cachedBefore[id] = CachedBalance(id);
    storedBefore[id] = Balance(initial, id);
  }
  int squadEvents = 0;
  // Added before the rank-up, because an event raised during the call would otherwise be missed.
  Squad()->OnSquadUpdated.Add([&](const DS_Cache_PlayerUnits::Units&) { ++squadEvents; });
  bool rankedUp = false;
  ObjectPool::Get<UC_RankUpUnit>()->RankUpUnit(SquadUnit("INST0040")).OnSuccess([&] {
    rankedUp = true;
  });
  ASSERT_TRUE(rankedUp);
  EXPECT_EQ(SquadUnit("INST0040")->star, 2);
  // At least one, since the test does not fix how many events a single rank-up raises.
  EXPECT_GE(squadEvents, 1);

  std::shared_ptr<UpgradedUnitResult> promoted;
  ObjectPool::Get<UC_PromoteUnit>()
      ->PromoteUnit(SquadUnit("INST0041"), SquadUnit("INST0042"))
      .OnSuccess([&](const std::shared_ptr<UpgradedUnitResult>& r) { promoted = r; });
  ASSERT_NE(promoted, nullptr);
  // The promotion lifts the main unit from bronze to silver, and the partner leaves the squad as
  // its price.
  EXPECT_EQ(SquadUnit("INST0041")->metal, Rarity::SILVER);
  std::shared_ptr<Unit> gone;
  EXPECT_FALSE(Squad()->GetUnit("INST0042", gone).IsSuccess() && gone);

  Settle();
  const Server::GetInitialDataResponse state = ServerState();
  ExpectStoredAsCached(state, "INST0040");
  ExpectStoredAsCached(state, "INST0041");
  EXPECT_EQ(FindUnit(state, "INST0042"), nullptr);
  bool anyMerit = false;
  for (const std::string& id : currencies) {
    SCOPED_TRACE(id);
    // Compares changes and not balances, so it holds even if the two sides began with different
    // amounts. A currency that nothing touched gives 0 on both sides.
    EXPECT_EQ(Balance(state, id) - storedBefore[id], CachedBalance(id) - cachedBefore[id]);
    // The comparison above would also pass if no merits had been spent at all, so one changed
    // balance other than CR is demanded.
    if (id != "CR" && CachedBalance(id) != cachedBefore[id]) anyMerit = true;
  }
  EXPECT_TRUE(anyMerit) << "the rank-up cost merits";
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(UnitUpgradesTest, SellingTakesTheUnitAtOnceAndTheServerPaysWhatTheClientSaid) {
  const int32_t storedCredits = Balance(ServerState(), "CR");
  std::optional<Server::Currency> earned;
  ObjectPool::Get<UC_SellUnit>()
      ->SellUnits({SquadUnit("INST0099")})
      .OnSuccess([&](const Server::Currency& c) { earned = c; });
  ASSERT_TRUE(earned.has_value());
  EXPECT_EQ(earned->Id, "CR");
  // The sum has to be positive, or the comparison with the server's balance below would pass on a
  // sale that paid nothing.
  EXPECT_GT(earned->Amount, 0);
  std::shared_ptr<Unit> gone;
  EXPECT_FALSE(Squad()->GetUnit("INST0099", gone).IsSuccess() && gone);

  Settle();
  const Server::GetInitialDataResponse state = ServerState();
  EXPECT_EQ(FindUnit(state, "INST0099"), nullptr);
  // The stored balance must rise by exactly the sum the client announced. With 5,000,000 before
  // and 300 earned, for example, it has to be 5,000,300.
  EXPECT_EQ(Balance(state, "CR"), storedCredits + earned->Amount);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(UnitUpgradesTest, BadInputIsRefusedBeforeAnythingChanges) {
  int squad = 0;
  ASSERT_TRUE(Squad()->GetSquadSize(squad).IsSuccess());
  const int32_t credits = CachedBalance("CR");
  // A clone of a unit that could be used, with an id the squad does not know, so ownership is the
  // only thing wrong with it.
  std::shared_ptr<Unit> stranger = SquadUnit("INST0099")->Clone();
  stranger->SetInstanceId("NOT_MINE");

  std::optional<ZqError> failed;
  // The calls below share this handler. `failed` is emptied between them, so a call that is
  // wrongly accepted cannot pass on an earlier error.
  auto record = [&](const ZqError& e) { failed = e; };
  ObjectPool::Get<UC_SellUnit>()->SellUnits({SquadUnit("INST0040")}).OnFail(record);
  ASSERT_TRUE(failed.has_value()) << "a unit standing in a line-up";
  EXPECT_EQ(failed->errorCode, ZqErrorCode::RemovingSquadUnitsFailed);
  failed.reset();
  // Counted twice, a single unit would be paid for twice, so the whole sale is refused.
  ObjectPool::Get<UC_SellUnit>()
      ->SellUnits({SquadUnit("INST0099"), SquadUnit("INST0099")})
      .OnFail(record);
  ASSERT_TRUE(failed.has_value()) << "one unit twice";
  EXPECT_EQ(failed->errorCode, ZqErrorCode::RemovingSquadUnitsFailed);
  failed.reset();
  ObjectPool::Get<UC_ImproveUnit>()->ImproveUnit(stranger, {SquadUnit("INST0099")}).OnFail(record);
  ASSERT_TRUE(failed.has_value()) << "a main unit not in the squad";
  EXPECT_EQ(failed->errorCode, ZqErrorCode::SettingSquadUnitsFailed);
  failed.reset();
  ObjectPool::Get<UC_ImproveUnit>()
      ->ImproveUnit(SquadUnit("INST0000"), {SquadUnit("INST0000")})
      .OnFail(record);
  ASSERT_TRUE(failed.has_value()) << "the main unit among its sacrifices";

  // Gives a call that was sent in spite of the refusal time to change the server before the state
  // is compared.
  Settle();
  int after = 0;
  ASSERT_TRUE(Squad()->GetSquadSize(after).IsSuccess());
  EXPECT_EQ(after, squad);
  EXPECT_EQ(CachedBalance("CR"), credits);
  EXPECT_NE(FindUnit(ServerState(), "INST0099"), nullptr);
}

TEST_F(UnitUpgradesTest, AFailedCallReachesTheFatalErrorHandler) {
  // Replaces the server's function, so the local part of the rank-up goes through and only the
  // call behind it fails.
  backend_->RegisterFunction("RankUpUnit", [](const CloudScriptContext&) {
    return CloudScriptOutcome::Fail("JavascriptException", "scripted failure");
  });
  ObjectPool::Get<UC_RankUpUnit>()->RankUpUnit(SquadUnit("INST0040"));
  EXPECT_TRUE(fatal_.empty()) << "the promise settles before the answer";
  Settle();
  // The error arrives once, although nobody attached OnFail to the promise.
  ASSERT_EQ(fatal_.size(), 1u);
  // A refusal by the server goes there too.
  backend_->RegisterFunction("SellUnit", [](const CloudScriptContext&) {
    // Here the call itself succeeds and the refusal is an error code inside the answer, so the
    // client has to look into the result as well.
    return CloudScriptOutcome::Ok({{"errorCode", 8}, {"additionalInfo", "refused"}});
  });
  ObjectPool::Get<UC_SellUnit>()->SellUnits({SquadUnit("INST0099")});
  Settle();
  // The list was not cleared in between: one error from the failed rank-up and one from the
  // refused sale.
  EXPECT_EQ(fatal_.size(), 2u);
}

}  // namespace
}  // namespace zq
