/*
 * Tests the cached match data: the pending match, the last opponents and the running count of
 * results. Access goes through repositories taken anew from the pool for each call, so a value
 * survives only if it reached the cache behind them. The pending match also depends on the user
 * data cache, whose first-match flag can hide it.
 */
#include "backend/match/ds_cache_match.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class MatchCachesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }
  engine::TestEngine engine_;
};

TEST_F(MatchCachesTest, APendingMatchIsWithheldWhileTheFirstMatchIsToBePlayed) {
  Server::MatchInfo info;
  ObjectPool::Get<R_MatchInfo>()->SetMatchInfo(info);
  // The same stored match is asked for twice. With the flag true the promise still succeeds but
  // carries null; with it false the match appears, so the flag hides the match without deleting
  // it.
  for (bool firstMatch : {true, false}) {
    SCOPED_TRACE(firstMatch);
    UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->PlayerInitialized.shouldPlayFirstMatch =
        firstMatch;
    std::shared_ptr<Server::MatchInfo> pending;
    bool settled = false;
    ObjectPool::Get<R_MatchInfo>()->GetPendingMatch().OnSuccess(
        [&](const std::shared_ptr<Server::MatchInfo>& m) {
          pending = m;
          settled = true;
        });
    EXPECT_TRUE(settled);
    EXPECT_EQ(pending != nullptr, !firstMatch);
  }
}

TEST_F(MatchCachesTest, NoStatisticsYetCountFromZero) {
  // Adding a result before any statistics were set must create them: 2 is a victory, so both the
  // victories and the total become 1.
  ObjectPool::Get<R_MatchStatistics>()->AddMatch(2);
  auto statistics = ObjectPool::Get<R_MatchStatistics>()->GetMatchStatistics();
  ASSERT_NE(statistics, nullptr);
  EXPECT_EQ(statistics->Victory, 1);
  EXPECT_EQ(statistics->Total, 1);
}

TEST_F(MatchCachesTest, ClearingTheCachedInfoForgetsThePendingMatchAndTheLastOpponents) {
  ObjectPool::Get<R_MatchInfo>()->SetMatchInfo(Server::MatchInfo{});
  auto opponents = std::make_shared<Server::GetMatchOpponentsResponse>();
  ObjectPool::Get<R_MatchInfo>()->SetLastMatchOpponents(opponents);
  EXPECT_EQ(ObjectPool::Get<R_MatchInfo>()->GetLastMatchOpponents(), opponents);
  ObjectPool::Get<R_MatchInfo>()->ClearCachedInfo();
  EXPECT_EQ(ObjectPool::Get<R_MatchInfo>()->GetLastMatchOpponents(), nullptr);
  // The cache is read directly here, since a null from GetPendingMatch could also come from the
  // first-match flag.
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo, nullptr);
}

TEST_F(MatchCachesTest, StatisticsCountVictoriesDrawsAndDefeatsOnly) {
  Server::MatchStatistics stored{5, 2, 3, 999};  // the total is recounted, not taken
  ObjectPool::Get<R_MatchStatistics>()->SetMatchInfo(stored);
  auto statistics = ObjectPool::Get<R_MatchStatistics>()->GetMatchStatistics();
  ASSERT_NE(statistics, nullptr);
  // 5 + 2 + 3 = 10, whatever total came with the record.
  EXPECT_EQ(statistics->Total, 10);
  struct Case {
    int32_t result;
    int32_t victory, draw, defeat;
  };
  const std::vector<Case> cases = {
      {2, 6, 2, 3}, {1, 6, 3, 3}, {0, 6, 3, 4}, {3, 6, 3, 4}, {-1, 6, 3, 4}};
  // The counts build up from row to row: 2 adds a victory (6), 1 a draw (3) and 0 a defeat (4).
  // The results 3 and -1 are none of these, so all counts and the total of 13 stay as they were.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ObjectPool::Get<R_MatchStatistics>()->AddMatch(c.result);
    statistics = ObjectPool::Get<R_MatchStatistics>()->GetMatchStatistics();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->Victory, c.victory);
    EXPECT_EQ(statistics->Draw, c.draw);
    EXPECT_EQ(statistics->Defeat, c.defeat);
    EXPECT_EQ(statistics->Total, c.victory + c.draw + c.defeat);
  }
}

}  // namespace
}  // namespace zq
