/*
 * Covers three small stores of game state: the unlocks (speed and modes), the flag for a running
 * match, and the server's version and season. Values are written through one pooled repository and
 * read through another, so what is read must come from the shared cache and not from the
 * repository. The promises settle at once, which lets the helpers return a plain value without
 * running the engine. Clearing the unique instances brings the unlocks and the match flag back to
 * their defaults.
 */
#include "backend/game_state/ds_cache_server_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class GameStateCachesTest : public ::testing::Test {
 protected:
  // The pool and the locator are reached statically, so anything left in them would be visible to
  // the next test.
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }
  // The callback writes to a local variable, which works because it runs before OnSuccess returns.
  // If it did not run, the result would be PAUSED.
  static EGameSpeed Speed() {
    EGameSpeed speed = EGameSpeed::PAUSED;
    ObjectPool::Get<R_PlayerUnlocks>()->GetGameSpeed().OnSuccess(
        [&](const EGameSpeed& s) { speed = s; });
    return speed;
  }
  static std::vector<std::string> Modes() {
    std::vector<std::string> modes;
    ObjectPool::Get<R_PlayerUnlocks>()->GetGameModes().OnSuccess(
        [&](const std::vector<std::string>& m) { modes = m; });
    return modes;
  }
  engine::TestEngine engine_;
};

TEST_F(GameStateCachesTest, UnlocksTakeTheServerSpeedOnlyWhenTheGameHasIt) {
  struct Row {
    int32_t gameplaySpeed;
    EGameSpeed kept;
  };
  // Each row starts from the previous row's speed.
  const std::vector<Row> rows = {
      {2, EGameSpeed::DOUBLE}, {7, EGameSpeed::DOUBLE}, {-1, EGameSpeed::DOUBLE},
      {3, EGameSpeed::QUAD},   {0, EGameSpeed::PAUSED}, {1, EGameSpeed::NORMAL},
  };
  // Starting at 2 the speed is DOUBLE; 7 and -1 match no speed and leave it so; 3 then gives QUAD.
  // Reordering the rows would change what the two rejected values are expected to keep.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gameplaySpeed);
    Server::PlayerDataUnlock unlocks{r.gameplaySpeed, {"league"}};
    bool settled = false;
    ObjectPool::Get<R_PlayerUnlocks>()->Setup(unlocks).OnSuccess([&] { settled = true; });
    EXPECT_TRUE(settled);
    EXPECT_EQ(Speed(), r.kept);
    EXPECT_EQ(Modes(), std::vector<std::string>{"league"});  // the modes are stored either way
  }
  ObjectPool::Get<R_PlayerUnlocks>()->SetGameSpeed(EGameSpeed::QUAD);
  EXPECT_EQ(Speed(), EGameSpeed::QUAD);
}

TEST_F(GameStateCachesTest, UnlockingAModeNotifiesAndTwiceListsItTwice) {
  std::vector<std::vector<std::string>> heard;
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>()->OnGameModeUnlocked.Add(
      [&](const std::vector<std::string>& modes) { heard.push_back(modes); });
  ObjectPool::Get<R_PlayerUnlocks>()->SetGameMode("tours");
  ObjectPool::Get<R_PlayerUnlocks>()->SetGameMode("tours");
  ASSERT_EQ(heard.size(), 2u);
  // The second notification carries the whole list, not just the added mode, and nothing removes
  // the duplicate.
  EXPECT_EQ(heard.back(), (std::vector<std::string>{"tours", "tours"}));
  EXPECT_EQ(Modes(), heard.back());

  // Emptying the unique instances (what a restart does) empties the unlocks and the game
  // state; the project container's server data across a real restart is the start-up's test.
  ObjectPool::Get<R_PlayerUnlocks>()->SetGameSpeed(EGameSpeed::DOUBLE);
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(true);
  EXPECT_TRUE(ObjectPool::Get<R_GameState>()->IsPlayingMatch());
  UniqueInstanceLocator::ClearAll();
  EXPECT_FALSE(ObjectPool::Get<R_GameState>()->IsPlayingMatch());
  EXPECT_TRUE(Modes().empty());
  EXPECT_EQ(Speed(), EGameSpeed::NORMAL);
}

TEST_F(GameStateCachesTest, TheServerDataRepositoryWritesThroughToItsCache) {
  auto serverData = std::make_shared<DS_Cache_ServerData>();
  EXPECT_EQ(serverData->CompatibleVersionServer(), 0);  // the live revision until told
  // This repository is handed its cache directly, so the test can read the same object without the
  // locator.
  R_ServerData repository(serverData);
  repository.SetCompatibleVersionServer(12);
  repository.SetCurrentSeason("2025");
  EXPECT_EQ(serverData->CompatibleVersionServer(), 12);
  EXPECT_EQ(serverData->CurrentSeason(), "2025");
}

TEST_F(GameStateCachesTest, TheGameStateRepositoryGoesBackToThePoolAtOnce) {
  auto lent = ObjectPool::Get<R_GameState>();
  lent->SetIsPlayingMatch(true);
  // The repository is still held by lent while it is counted as parked, so the return does not
  // wait for the pointer to be released.
  EXPECT_EQ(ObjectPool::ParkedCount<R_GameState>(), 1u);  // no frame had to pass
}

}  // namespace
}  // namespace zq
