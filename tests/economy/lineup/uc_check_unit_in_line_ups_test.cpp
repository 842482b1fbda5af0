/*
 * Checks the line-up queries against the fixture's squad: which line-ups hold a unit, and which
 * objects the getters hand out. Membership answers arrive through a success callback that a helper
 * turns into an optional, while the league check returns a plain bool.
 */
#include "economy/lineup/uc_check_unit_in_line_ups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/lineup/uc_get_line_up.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

// The shipped squad: INST0000.. in line-up 0, INST0011.. in line-up 1 (the active one),
// INST0033.. in the league's line-up.
class LineUpQueriesTest : public testing::EconomyFlowFixture {
 protected:
  // Returns an empty optional if no success was reported by the time the call returns, so an
  // unanswered query does not compare equal to false. The callable must return a reference, since
  // OnSuccess is chained on the request itself.
  template <class F>
  std::optional<bool> Ask(F&& ask) {
    std::optional<bool> answer;
    ask(*ObjectPool::Get<UC_CheckUnitInLineUps>()).OnSuccess([&](bool holds) { answer = holds; });
    return answer;
  }
};

TEST_F(LineUpQueriesTest, WhichLineUpsHoldAUnit) {
  std::shared_ptr<Unit> normal = SquadUnit("INST0013");
  std::shared_ptr<Unit> league = SquadUnit("INST0033");
  // Differs from a squad unit only in its instance id, so the false answer below shows that units
  // are matched by that id.
  std::shared_ptr<Unit> stranger = normal->Clone();
  stranger->SetInstanceId("NOT_MINE");
  ASSERT_EQ(LineUps()->GetActiveLineUpIndex(), 1);

  EXPECT_EQ(Ask([&](auto& c) -> auto& { return c.CheckAll(normal); }), true);
  EXPECT_EQ(Ask([&](auto& c) -> auto& { return c.CheckCurrent(normal); }), true);
  EXPECT_EQ(Ask([&](auto& c) -> auto& { return c.Check(normal, 0); }), false);
  // An index without a line-up gives the answer false, not a failure; the null unit below is
  // treated likewise.
  EXPECT_EQ(Ask([&](auto& c) -> auto& { return c.Check(normal, 99); }), false);
  // CheckAll leaves league line-ups out, so this unit is found only by CheckIsOnLeague.
  EXPECT_EQ(Ask([&](auto& c) -> auto& { return c.CheckAll(league); }), false);
  EXPECT_EQ(Ask([&](auto& c) -> auto& { return c.CheckAll(stranger); }), false);
  EXPECT_EQ(Ask([&](auto& c) -> auto& { return c.CheckAll(nullptr); }), false);
  EXPECT_TRUE(ObjectPool::Get<UC_CheckUnitInLineUps>()->CheckIsOnLeague(league));
  EXPECT_FALSE(ObjectPool::Get<UC_CheckUnitInLineUps>()->CheckIsOnLeague(normal));
}

TEST_F(LineUpQueriesTest, TheLineUpsAreTheCachesOwn) {
  auto get = [] { return ObjectPool::Get<UC_GetLineUp>(); };
  // Pointers are compared, so the getters must return the cached objects themselves. A caller that
  // wants to edit one should clone it first.
  EXPECT_EQ(get()->GetActiveLineUp(), CachedLineUp(1));
  EXPECT_EQ(get()->GetLeagueLineUp("league_s3_gold"), LineUps()->GetLeagueLineUp("league_s3_gold"));
  EXPECT_EQ(get()->GetLeagueLineUp("no_league"), nullptr);
  std::optional<int> index;
  std::optional<size_t> count;
  get()->GetAllLineUpsAndActiveIndex().OnSuccess([&](const UC_GetLineUp::LineUps& all, int active) {
    count = all.size();
    index = active;
  });
  EXPECT_EQ(index, 1);
  EXPECT_EQ(count, LineUps()->GetAllLineUps().size());
}

}  // namespace
}  // namespace zq
