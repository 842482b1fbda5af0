/*
 * Drives line-up changes and formation grants through the pooled use cases and checks what reaches
 * the listeners and the cache of owned formations. The subscription tests register handlers, make
 * changes, and require that unsubscribing or clearing the cache silences them. The formation tests
 * pass inventory items to the grant and compare its answer with the cache by instance id.
 */
#include "economy/lineup/uc_line_up_subscriptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/squad/ds_cache_player_formations.h"
#include "economy/lineup/uc_set_line_up_active.h"
#include "economy/lineup/uc_set_player_formation.h"
#include "economy/lineup/uc_unlock_line_up.h"
#include "economy/lineup/uc_update_line_up.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

class LineUpSubscriptionsTest : public testing::EconomyFlowFixture {};

TEST_F(LineUpSubscriptionsTest, EachCallbackHearsItsOwnChangeUntilRemoved) {
  std::vector<int> actives;
  std::vector<int> updated;
  std::vector<size_t> lists;
  // The handlers are kept in named variables because the same objects are handed to Unsubscribe
  // later. They capture the vectors above by reference.
  UC_ActiveLineUpSubscription::Handler onActive = [&](int index) { actives.push_back(index); };
  UC_LineUpSubscription::Handler onLineUp = [&](int id, const std::shared_ptr<LineUp>& lineUp) {
    EXPECT_EQ(lineUp->id(), id);
    updated.push_back(id);
  };
  UC_LineUpListSubscription::Handler onList = [&](const std::vector<std::shared_ptr<LineUp>>& all,
                                                  int) { lists.push_back(all.size()); };
  ObjectPool::Get<UC_ActiveLineUpSubscription>()->Subscribe(onActive);
  ObjectPool::Get<UC_LineUpSubscription>()->Subscribe(onLineUp);
  ObjectPool::Get<UC_LineUpListSubscription>()->Subscribe(onList);

  // Read before the unlock, so the expected numbers follow from the squad in use. With three
  // line-ups cached, Unlock gets 4 and the list handler must see a list of 4.
  const size_t count = LineUps()->GetAllLineUps().size();
  ObjectPool::Get<UC_SetLineUpActive>()->SetActiveLineUp(0);
  // Clone(0) yields a copy carrying id 0, which is the id the handler compares. The copy goes in
  // unedited, and the update must still be announced.
  ObjectPool::Get<UC_UpdateLineUp>()->Update(CachedLineUp(0)->Clone(0), "");
  ObjectPool::Get<UC_UnlockLineUp>()->Unlock(static_cast<int>(count) + 1);
  // Exact vectors are compared, so a handler that heard a neighbour's change, or its own change
  // twice, fails here.
  EXPECT_EQ(actives, std::vector<int>{0});
  EXPECT_EQ(updated, std::vector<int>{0});
  EXPECT_EQ(lists, std::vector<size_t>{count + 1});

  ObjectPool::Get<UC_ActiveLineUpSubscription>()->Unsubscribe(onActive);
  ObjectPool::Get<UC_LineUpSubscription>()->Unsubscribe(onLineUp);
  ObjectPool::Get<UC_LineUpListSubscription>()->Unsubscribe(onList);
  // The second round uses new values, index 1 and count + 2, so it again makes changes that
  // subscribed handlers would hear. Repeating the first values could leave the sizes at 1 for the
  // wrong reason.
  ObjectPool::Get<UC_SetLineUpActive>()->SetActiveLineUp(1);
  ObjectPool::Get<UC_UpdateLineUp>()->Update(CachedLineUp(1)->Clone(1), "");
  ObjectPool::Get<UC_UnlockLineUp>()->Unlock(static_cast<int>(count) + 2);
  EXPECT_EQ(actives.size(), 1u);
  EXPECT_EQ(updated.size(), 1u);
  EXPECT_EQ(lists.size(), 1u);
  Settle();
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(LineUpSubscriptionsTest, ARestartDropsEveryListener) {
  // One counter serves all three handlers, because a call to any of them is already a failure.
  int heard = 0;
  UC_ActiveLineUpSubscription::Handler onActive = [&](int) { ++heard; };
  UC_LineUpSubscription::Handler onLineUp = [&](int, const std::shared_ptr<LineUp>&) { ++heard; };
  UC_LineUpListSubscription::Handler onList = [&](const std::vector<std::shared_ptr<LineUp>>&,
                                                  int) { ++heard; };
  ObjectPool::Get<UC_ActiveLineUpSubscription>()->Subscribe(onActive);
  ObjectPool::Get<UC_LineUpSubscription>()->Subscribe(onLineUp);
  ObjectPool::Get<UC_LineUpListSubscription>()->Subscribe(onList);
  // This copy of the list shares ownership of the line-ups, so they outlive Clear and can be put
  // back by Set.
  const std::vector<std::shared_ptr<LineUp>> kept = LineUps()->GetAllLineUps();
  LineUps()->Clear();
  LineUps()->Set(kept);
  LineUps()->UpdateActiveLineUpIndex(0);
  LineUps()->UpdateLineUp(kept.front()->Clone(kept.front()->id()));
  EXPECT_EQ(heard, 0);
}

class SetPlayerFormationTest : public testing::EconomyFlowFixture {
 protected:
  std::shared_ptr<DS_Cache_PlayerFormations> Owned() {
    return UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>();
  }
  // GetAllFormations fills a vector supplied by the caller, so each count starts from a fresh,
  // empty one.
  size_t OwnedCount() {
    std::vector<std::shared_ptr<Formation>> all;
    Owned()->GetAllFormations(all);
    return all.size();
  }
};

TEST_F(SetPlayerFormationTest, AGrantedFormationJoinsTheOwnedOnesWithItsInstanceId) {
  int raised = 0;
  // Kept in a variable because Remove at the end is given the same object as Add.
  base::Callback<void(const std::vector<std::shared_ptr<Formation>>&)> onUpdated =
      [&](const std::vector<std::shared_ptr<Formation>>&) { ++raised; };
  Owned()->OnFormationUpdated.Add(onUpdated);
  const size_t before = OwnedCount();
  std::shared_ptr<Formation> answered;
  // The first field of the item comes back as the formation's instance id and the third as its id.
  // The answer is checked straight after the call, so it has to arrive without the engine being
  // run.
  ObjectPool::Get<UC_SetPlayerFormation>()
      ->SetFormation({"FINST_NEW", "Formation", "2001"})
      .OnSuccess([&](const std::shared_ptr<Formation>& f) { answered = f; });
  ASSERT_NE(answered, nullptr);
  EXPECT_EQ(answered->instanceId, "FINST_NEW");
  EXPECT_EQ(answered->id, "2001");
  std::shared_ptr<Formation> stored;
  ASSERT_TRUE(Owned()->GetFormation("FINST_NEW", stored).IsSuccess());
  // Compares pointers: the answer must be the very object held in the cache, not an equal copy.
  EXPECT_EQ(stored, answered);
  EXPECT_EQ(OwnedCount(), before + 1);
  EXPECT_EQ(raised, 1);

  // Granted again (a repeated reply): nothing more is added, the owned one is answered.
  answered = nullptr;
  // The earlier answer was cleared first, so the pointer compared below can only come from this
  // second call.
  ObjectPool::Get<UC_SetPlayerFormation>()
      ->SetFormation({"FINST_NEW", "Formation", "2001"})
      .OnSuccess([&](const std::shared_ptr<Formation>& f) { answered = f; });
  EXPECT_EQ(answered, stored);
  EXPECT_EQ(OwnedCount(), before + 1);
  Owned()->OnFormationUpdated.Remove(onUpdated);
}

TEST_F(SetPlayerFormationTest, ABrokenGrantFailsAndAddsNothing) {
  const std::vector<Server::SmallInventoryItem> broken = {
      {"FINST_X", "Formation", "9999"},  // no such catalog formation
      {"FINST_Y", "Formation", ""},      // no catalog id
      {"", "Formation", "2001"},         // no instance id
  };
  const size_t before = OwnedCount();
  for (const Server::SmallInventoryItem& item : broken) {
    SCOPED_TRACE(item.itemInstanceId + "/" + item.itemId);
    // Declared inside the loop, so the failure of one item cannot pass for the failure of the
    // next.
    std::optional<ZqError> failed;
    ObjectPool::Get<UC_SetPlayerFormation>()
        ->SetFormation(item)
        .OnSuccess([](const std::shared_ptr<Formation>&) { ADD_FAILURE() << "stored"; })
        .OnFail([&](const ZqError& e) { failed = e; });
    ASSERT_TRUE(failed.has_value());
    // The code is the same for all three items, even the last, which names a catalog id that does
    // exist but lacks an instance id.
    EXPECT_EQ(failed->errorCode, ZqErrorCode::FormationDoesNotExistOnDictionary);
    EXPECT_EQ(OwnedCount(), before);
  }
}

}  // namespace
}  // namespace zq
