/*
 * Checks how line-up edits travel from a cloned line-up through the update into the cache and on
 * to the server's stored state. Refused edits must leave both sides as they were, while an
 * accepted one shows in the cache at once and on the server after settling. The last test removes
 * units by instance id and expects them gone from normal and league line-ups alike.
 */
#include "economy/lineup/uc_update_line_up.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/squad/r_player_line_up.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

class UpdateLineUpTest : public testing::EconomyFlowFixture {
 protected:
  // The first and second slots line-up 0's formation uses.
  int UsedSlot(int nth) {
    // Counts from zero. at throws std::out_of_range when the formation uses too few slots, so a
    // test never continues with a slot that does not exist.
    return CachedLineUp(0)->formation()->validPositionIndexes().at(static_cast<size_t>(nth));
  }
  // Finds the lowest slot from 0 to 23 that the formation leaves free. ADD_FAILURE does not leave
  // the function, hence the return of 0 after it.
  int UnusedSlot() {
    std::shared_ptr<LineUp> lineUp = CachedLineUp(0);
    for (int slot = 0; slot < 24; ++slot) {
      if (!lineUp->formation()->IsValidPosition(slot)) return slot;
    }
    ADD_FAILURE() << "every slot is used";
    return 0;
  }
  static std::vector<std::string> Ids(const std::shared_ptr<LineUp>& lineUp) {
    return lineUp->GetInstanceIds();
  }
  static bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

TEST_F(UpdateLineUpTest, AnInvalidEditIsRefusedAndNeitherTheCacheNorTheServerChanges) {
  struct Case {
    const char* name;
    std::function<void(LineUp&)> edit;
  };
  const std::vector<Case> cases = {
      {"a unit on a slot the formation does not use",
       [&](LineUp& l) { l.SetUnit(SquadUnit("INST0040"), UnusedSlot()); }},
      {"a unit that is not in the squad",
       [&](LineUp& l) {
         // The foreign id is set on a clone, so the squad's own unit keeps its id for the cases
         // that follow.
         std::shared_ptr<Unit> stranger = SquadUnit("INST0040")->Clone();
         stranger->SetInstanceId("NOT_MINE");
         l.SetUnit(stranger, UsedSlot(0));
       }},
      {"one unit twice",
       [&](LineUp& l) { l.SetUnit(l.GetUnitAtPosition(UsedSlot(0)), UsedSlot(1)); }},
      {"a formation the player does not own",
       [&](LineUp& l) {
         // Copies the current formation under another instance id, so the slots still fit and only
         // the ownership is wrong.
         l.SetNewFormation(std::make_shared<Formation>("FNOT_MINE", *l.formation()));
       }},
  };
  // These three are copies taken before any edit, and every case is compared with them. A change
  // that slipped through in one case therefore shows there and in later ones.
  const std::string formation = CachedLineUp(0)->formation()->instanceId;
  const std::vector<std::string> cached = Ids(CachedLineUp(0));
  const std::vector<std::string> stored = ServerState().playerLineUps.LineUps.at(0).Units;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits a fresh clone, so edits do not pile up and the cached line-up can change
    // only through Update.
    std::shared_ptr<LineUp> edited = CachedLineUp(0)->Clone(0);
    c.edit(*edited);
    std::optional<ZqError> failed;
    ObjectPool::Get<UC_UpdateLineUp>()->Update(edited, "").OnFail([&](const ZqError& e) {
      failed = e;
    });
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->errorCode, ZqErrorCode::SetLineUpFailed);
    // Settling comes before the comparisons, so a change that reached the cache or the server late
    // would be caught too.
    Settle();
    EXPECT_EQ(Ids(CachedLineUp(0)), cached);
    EXPECT_EQ(CachedLineUp(0)->formation()->instanceId, formation);
    EXPECT_EQ(ServerState().playerLineUps.LineUps.at(0).Units, stored);
  }
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(UpdateLineUpTest, AValidEditIsCachedAtOnceAndStoredByTheServer) {
  std::shared_ptr<LineUp> edited = CachedLineUp(0)->Clone(0);
  // Must be read before SetUnit, which puts INST0040 into this slot.
  const std::string replaced = edited->GetUnitAtPosition(UsedSlot(0))->instanceId;
  ASSERT_TRUE(edited->SetUnit(SquadUnit("INST0040"), UsedSlot(0)));
  bool done = false;
  ObjectPool::Get<UC_UpdateLineUp>()->Update(edited, "").OnSuccess([&] { done = true; });
  // Success and the cache contents are checked before Settle, because the edit has to be visible
  // without waiting for the server.
  ASSERT_TRUE(done);
  EXPECT_TRUE(Holds(Ids(CachedLineUp(0)), "INST0040"));
  EXPECT_FALSE(Holds(Ids(CachedLineUp(0)), replaced));

  Settle();
  const std::vector<std::string> stored = ServerState().playerLineUps.LineUps.at(0).Units;
  EXPECT_TRUE(Holds(stored, "INST0040"));
  EXPECT_FALSE(Holds(stored, replaced));
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(UpdateLineUpTest, RemovedUnitsLeaveLeagueLineUpsToo) {
  auto league = LineUps()->GetLeagueLineUp("league_s3_gold");
  ASSERT_NE(league, nullptr);
  const std::vector<std::string> before = Ids(league);
  // Without this check and the next, the later EXPECT_FALSE lines would also pass if the units had
  // never been there.
  ASSERT_TRUE(Holds(before, "INST0033"));
  ASSERT_TRUE(Holds(Ids(CachedLineUp(0)), "INST0000"));

  ObjectPool::Get<R_PlayerLineUp>()->RemoveUnits({"INST0033", "INST0000"});
  // The line-up is looked up again instead of using the pointer from above, so the check reads
  // what the cache holds now.
  EXPECT_FALSE(Holds(Ids(LineUps()->GetLeagueLineUp("league_s3_gold")), "INST0033"));
  EXPECT_FALSE(Holds(Ids(CachedLineUp(0)), "INST0000"));
  // Only the named units went.
  EXPECT_TRUE(Holds(Ids(LineUps()->GetLeagueLineUp("league_s3_gold")), "INST0034"));
}

}  // namespace
}  // namespace zq
