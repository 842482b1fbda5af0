/*
 * Checks the use case that builds the player's own pre-match card from local caches: name, match
 * record, level and formation. Ask makes one request, whose callbacks fill either answer or
 * failure. The tests read these straight away without running the engine, so the promise has to
 * settle within the call.
 */
#include "economy/match/uc_get_player_pre_match_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "backend/match/ds_cache_match.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "backend/user/ds_cache_user_data.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

class PreMatchDataTest : public testing::EconomyFlowFixture {
 protected:
  void Ask() {
    // Both are emptied first, so a result left by an earlier Ask cannot pass for the outcome of
    // this one.
    answer.reset();
    failure.reset();
    ObjectPool::Get<UC_GetPlayerPreMatchData>()
        ->GetPlayerData()
        .OnSuccess([this](const Server::OpponentData& data) { answer = data; })
        .OnFail([this](const ZqError& e) { failure = e; });
  }
  std::optional<Server::OpponentData> answer;
  std::optional<ZqError> failure;
};

TEST_F(PreMatchDataTest, ThePlayersCardIsMadeOfTheCaches) {
  Ask();
  ASSERT_TRUE(answer.has_value()) << (failure ? failure->ToString() : "pending");
  const Server::PlayerStats& card = answer->opponentStats;
  EXPECT_EQ(card.name, UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->DisplayName);
  std::shared_ptr<MatchStatisticsData> statistics =
      UniqueInstanceLocator::GetClass<DS_Cache_MatchStatistics>()->StatisticsData;
  ASSERT_NE(statistics, nullptr);
  EXPECT_EQ(card.victories, statistics->Victory);
  EXPECT_EQ(card.draws, statistics->Draw);
  EXPECT_EQ(card.defeats, statistics->Defeat);
  EXPECT_EQ(card.level, UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->level);
  EXPECT_EQ(answer->opponentLineup.formation,
            CachedLineUp(LineUps()->GetActiveLineUpIndex())->formation()->id);
  // The card carries the formation id but no units, so a reader of the card must not expect a full
  // line-up in it.
  EXPECT_TRUE(answer->opponentLineup.units.empty());

  // A second use of the pooled object starts from a fresh card.
  Ask();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->opponentStats.victories, statistics->Victory);
}

TEST_F(PreMatchDataTest, AMissingPieceFailsThePromise) {
  UniqueInstanceLocator::GetClass<DS_Cache_MatchStatistics>()->StatisticsData = nullptr;
  Ask();
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(failure.has_value());

  // The statistics are put back so that the emptied line-ups are the one missing piece, and the
  // error code checked below can be traced to them.
  UniqueInstanceLocator::GetClass<DS_Cache_MatchStatistics>()->StatisticsData =
      std::make_shared<MatchStatisticsData>(1, 2, 3);
  ASSERT_TRUE(LineUps()->UpdateActiveLineUpIndex(0).IsSuccess());
  LineUps()->Set({});
  Ask();
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->errorCode, ZqErrorCode::GetLineUpFailed);
}

}  // namespace
}  // namespace zq
