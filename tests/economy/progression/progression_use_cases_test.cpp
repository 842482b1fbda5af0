// The progression, unlock, squad and formation use cases over the real caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/game_state/ds_cache_server_data.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_units.h"
#include "economy/progression/uc_formation_subscription.h"
#include "economy/progression/uc_game_mode_subscription.h"
#include "economy/progression/uc_get_current_level.h"
#include "economy/progression/uc_get_player_formation.h"
#include "economy/progression/uc_get_unlocked_game_modes.h"
#include "economy/progression/uc_get_unlocked_game_speed.h"
#include "economy/progression/uc_get_user_progression.h"
#include "economy/progression/uc_player_squad_subscription.h"
#include "economy/progression/uc_set_user_progression.h"
#include "economy/progression/uc_unlock_game_mode.h"
#include "economy/progression/uc_unlock_game_speed.h"
#include "economy/progression/uc_user_progression_subscription.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

using Modes = std::vector<std::string>;
using Formations = std::vector<std::shared_ptr<Formation>>;

class ProgressionUseCasesTest : public ::testing::Test {
 protected:
  // Several tests leave handlers subscribed that capture local vectors by reference. Clearing the
  // pool and the locator keeps those handlers, and the cached unlocks, from carrying over into the
  // next test.
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }

  // Gives tests the cache itself, so they can feed it the server's initial data without going
  // through a use case.
  static std::shared_ptr<DS_Cache_PlayerUnlocks> Unlocks() {
    return UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>();
  }
  // Relies on the callback running before OnSuccess returns. If the promise had failed or were
  // still pending, the result would be an empty list.
  static Modes GameModes() {
    Modes modes;
    ObjectPool::Get<UC_GetUnlockedGameModes>()->Get().OnSuccess(
        [&modes](const Modes& m) { modes = m; });
    return modes;
  }
  // Starts from PAUSED, a speed no test here expects, so a read that never succeeds cannot pass
  // for a right answer.
  static EGameSpeed GameSpeed() {
    EGameSpeed speed = EGameSpeed::PAUSED;
    ObjectPool::Get<UC_GetUnlockedGameSpeed>()->Get().OnSuccess(
        [&speed](const EGameSpeed& s) { speed = s; });
    return speed;
  }

  engine::TestEngine engine_;
};

TEST_F(ProgressionUseCasesTest, ProgressionReachesEverySubscriberUntilItLeaves) {
  std::vector<Server::UserProgression> first, second;
  // Each handler stores whole records, so the test can check the contents of a notification and
  // not just the count.
  UC_UserProgressionSubscription::Handler a = [&first](const Server::UserProgression& p) {
    first.push_back(p);
  };
  UC_UserProgressionSubscription::Handler b = [&second](const Server::UserProgression& p) {
    second.push_back(p);
  };
  ObjectPool::Get<UC_UserProgressionSubscription>()->Subscribe(a);
  ObjectPool::Get<UC_UserProgressionSubscription>()->Subscribe(b);

  // The values are level 5, 120 XP out of 400 and a reward multiplier of 1.5. The multiplier is
  // nonzero so that the listener's copy and the later read can be told apart.
  const Server::UserProgression won{5, 120, 400, 1.5f};
  ObjectPool::Get<UC_SetUserProgression>()->SetUserProgression(won);
  // These stop the test before first[0] is read from an empty vector.
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // Listeners get the record as passed, multiplier included; a read carries 0.
  EXPECT_FLOAT_EQ(first[0].currencyRewardMultiplier, 1.5f);
  Server::UserProgression read;
  ObjectPool::Get<UC_GetUserProgression>()->GetUserProgression().OnSuccess(
      [&read](const Server::UserProgression& p) { read = p; });
  EXPECT_EQ(read.level, 5);
  EXPECT_EQ(read.currentXP, 120);
  EXPECT_EQ(read.maxXP, 400);
  EXPECT_FLOAT_EQ(read.currencyRewardMultiplier, 0.f);
  // Starts at 0, so the 5 expected below can only come from the callback.
  int level = 0;
  ObjectPool::Get<UC_GetCurrentLevel>()->GetCurrentLevel().OnSuccess(
      [&level](const int& l) { level = l; });
  EXPECT_EQ(level, 5);

  // Only the first handler leaves. After the next change its vector must stay at one record while
  // the second grows to two.
  ObjectPool::Get<UC_UserProgressionSubscription>()->UnSubscribe(a);
  // Removing what was never added does nothing.
  ObjectPool::Get<UC_UserProgressionSubscription>()->UnSubscribe(
      [](const Server::UserProgression&) {});
  ObjectPool::Get<UC_SetUserProgression>()->SetUserProgression({6, 0, 500, 0.f});
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1].level, 6);
}

TEST_F(ProgressionUseCasesTest, AGameModeUnlockedTwiceIsListedTwiceAndEveryListenerSeesTheList) {
  // Runs before anyone subscribes, so the starting list is not among the notifications counted
  // below.
  Unlocks()->Setup(Server::PlayerDataUnlock{1, {"ToursEncounter1"}});
  std::vector<Modes> seenA, seenB;
  UC_GameModeSubscription::Handler a = [&seenA](const Modes& m) { seenA.push_back(m); };
  UC_GameModeSubscription::Handler b = [&seenB](const Modes& m) { seenB.push_back(m); };
  ObjectPool::Get<UC_GameModeSubscription>()->Subscribe(a);
  ObjectPool::Get<UC_GameModeSubscription>()->Subscribe(b);

  // The same mode is unlocked twice on purpose. The list is appended to without a check for
  // duplicates, so it goes from one entry to two and then to three.
  ObjectPool::Get<UC_UnlockGameMode>()->Unlock("ToursEncounter2");
  ObjectPool::Get<UC_UnlockGameMode>()->Unlock("ToursEncounter2");

  const Modes expected{"ToursEncounter1", "ToursEncounter2", "ToursEncounter2"};
  EXPECT_EQ(GameModes(), expected);
  const Modes modes = GameModes();
  EXPECT_NE(std::find(modes.begin(), modes.end(), "ToursEncounter2"), modes.end());
  ASSERT_EQ(seenA.size(), 2u);
  EXPECT_EQ(seenA.back(), expected);
  // Compares the whole history, so both listeners must have received the same list after the first
  // unlock as well as after the second.
  EXPECT_EQ(seenB, seenA);

  ObjectPool::Get<UC_GameModeSubscription>()->UnSubscribe(b);
  // The third unlock reaches only the listener that stayed, which gives three notifications
  // against two.
  ObjectPool::Get<UC_UnlockGameMode>()->Unlock("ToursEncounter3");
  EXPECT_EQ(seenA.size(), 3u);
  EXPECT_EQ(seenB.size(), 2u);
}

TEST_F(ProgressionUseCasesTest, GameSpeedUnlockReplacesTheSpeedAndTellsNoGameModeListener) {
  // The first field is the speed as a number, and 1 reads back as NORMAL. The mode list starts
  // empty.
  Unlocks()->Setup(Server::PlayerDataUnlock{1, {}});
  EXPECT_EQ(GameSpeed(), EGameSpeed::NORMAL);
  // Counts game mode notifications across both speed unlocks. Speed and modes are set up from the
  // same record, yet a change of speed must not wake the mode listeners.
  int modeCalls = 0;
  UC_GameModeSubscription::Handler count = [&modeCalls](const Modes&) { ++modeCalls; };
  ObjectPool::Get<UC_GameModeSubscription>()->Subscribe(count);

  // This promise carries no value, so a flag is the only sign that it succeeded.
  bool done = false;
  ObjectPool::Get<UC_UnlockGameSpeed>()->Unlock(EGameSpeed::QUAD).OnSuccess([&done] {
    done = true;
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(GameSpeed(), EGameSpeed::QUAD);
  // A lower speed replaces it as well: the unlock is a replacement, not a maximum.
  ObjectPool::Get<UC_UnlockGameSpeed>()->Unlock(EGameSpeed::DOUBLE);
  EXPECT_EQ(GameSpeed(), EGameSpeed::DOUBLE);
  EXPECT_EQ(modeCalls, 0);
}

TEST_F(ProgressionUseCasesTest, UnknownGameSpeedsChangeNothing) {
  testing_support::LogLines log;
  // From the server's initial data: the speed stays as it was (NORMAL here), with a log line.
  for (int32_t bad : {-1, 4, 1000}) {
    // The values lie just below the range, just above it and far above it. Only the speed is
    // refused: the mode list in the same record is still taken over, as the second check shows.
    Unlocks()->Setup(Server::PlayerDataUnlock{bad, {"ToursEncounter1"}});
    EXPECT_EQ(GameSpeed(), EGameSpeed::NORMAL) << bad;
    EXPECT_EQ(GameModes(), Modes{"ToursEncounter1"});
  }
  EXPECT_TRUE(log.Contains("gameplay speed 4 is not 0..3"));

  // From a reward's data: the promise fails and the speed is kept.
  ObjectPool::Get<UC_UnlockGameSpeed>()->Unlock(EGameSpeed::DOUBLE);
  // Starts as Success, so the check below can only hold if OnFail really ran and delivered an
  // error.
  ZqError error = ZqError::Success;
  // The cast forces 9 into the enum to stand for a bad reward. The speed was set to DOUBLE just
  // before, so keeping it can be told apart from falling back to NORMAL.
  ObjectPool::Get<UC_UnlockGameSpeed>()
      ->Unlock(static_cast<EGameSpeed>(9))
      .OnFail([&error](const ZqError& e) { error = e; });
  EXPECT_FALSE(error.IsSuccess());
  EXPECT_EQ(GameSpeed(), EGameSpeed::DOUBLE);
}

TEST_F(ProgressionUseCasesTest, FormationsReachEverySubscriberAndReadsArriveAfterTheCall) {
  // Fills in nothing but the id, which is all these checks look at.
  auto make = [](const std::string& id) {
    auto formation = std::make_shared<Formation>();
    formation->instanceId = id;
    return formation;
  };
  // Only the list sizes are recorded. That is enough to show that a listener gets the full list
  // each time and not just the formation that changed.
  std::vector<size_t> sizesA, sizesB;
  UC_FormationSubscription::Handler a = [&sizesA](const Formations& f) {
    sizesA.push_back(f.size());
  };
  UC_FormationSubscription::Handler b = [&sizesB](const Formations& f) {
    sizesB.push_back(f.size());
  };
  ObjectPool::Get<UC_FormationSubscription>()->Subscribe(a);
  ObjectPool::Get<UC_FormationSubscription>()->Subscribe(b);
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>();
  // Setting two formations reports a size of 2. Adding one with a new id reports 3, because it
  // joins the list instead of replacing it.
  cache->SetFormations({make("f1"), make("f2")});
  cache->SetFormation(make("f3"));
  EXPECT_EQ(sizesA, (std::vector<size_t>{2, 3}));
  EXPECT_EQ(sizesB, sizesA);

  // The promise is read after the call returned, and again a frame later.
  auto& promise = ObjectPool::Get<UC_GetPlayerFormation>()->GetAllFormations();
  std::vector<std::string> ids;
  // Attached after GetAllFormations has returned, so the promise must still hold its value and
  // hand it to a late listener. The ids are copied out here to check the order too.
  promise.OnSuccess([&ids](const Formations& formations) {
    for (const auto& f : formations) ids.push_back(f->instanceId);
  });
  EXPECT_EQ(ids, (std::vector<std::string>{"f1", "f2", "f3"}));

  ObjectPool::Get<UC_FormationSubscription>()->UnSubscribe(a);
  // Setting an empty list is a change like any other: the listener that stayed is told a size of
  // 0, and the one that left hears nothing.
  cache->SetFormations({});
  EXPECT_EQ(sizesA.size(), 2u);
  EXPECT_EQ(sizesB.back(), 0u);
}

TEST_F(ProgressionUseCasesTest, SquadChangesReachTheSquadSubscribers) {
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
  std::vector<size_t> sizes;
  // Receives the units as they stand after each change, so its sizes trace the squad through an
  // add and a remove.
  UC_PlayerSquadSubscription::Handler count = [&sizes](const DS_Cache_PlayerUnits::Units& u) {
    sizes.push_back(u.size());
  };
  ObjectPool::Get<UC_PlayerSquadSubscription>()->Subscribe(count);
  auto unit = std::make_shared<Unit>();
  unit->SetInstanceId("u1");
  // Adding the unit reports 1 and removing it by its id reports 0, which gives the expected sizes
  // 1 and 0.
  cache->SetUnit(unit);
  cache->RemoveUnit("u1");
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 0}));
  ObjectPool::Get<UC_PlayerSquadSubscription>()->Unsubscribe(count);
  // The squad does change again here, so the unchanged count of two proves that the handler was
  // removed.
  cache->SetUnit(unit);
  EXPECT_EQ(sizes.size(), 2u);
}

}  // namespace
}  // namespace zq
