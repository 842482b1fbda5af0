/*
 * Tests that the player's level and experience reach the cache, raise an event on each store and
 * can be read back through the repository. Listeners hear each store even when no value changed,
 * so they cannot take an event as proof of a difference. Clearing the cache removes its listeners
 * but leaves its values.
 */
#include "backend/progression/ds_cache_user_progression.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class ProgressionCacheTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }
  engine::TestEngine engine_;
};

TEST_F(ProgressionCacheTest, EveryStoreRaisesOnceAndReadsBackWithoutTheMultiplier) {
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>();
  std::vector<Server::UserProgression> heard;
  cache->OnUserProgressionUpdated.Add(
      [&](const Server::UserProgression& p) { heard.push_back(p); });
  const Server::UserProgression sent{4, 120, 300, 1.5f};
  // Setup, an update with new values and an update with the same values each raise once.
  ObjectPool::Get<R_UserProgression>()->Setup(sent);
  ObjectPool::Get<R_UserProgression>()->SetUserProgression({5, 0, 400, 2.0f});
  ObjectPool::Get<R_UserProgression>()->SetUserProgression({5, 0, 400, 2.0f});
  // Three stores, three events, although the last two were identical.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(heard[0].currencyRewardMultiplier, 1.5f);  // raised as received
  // Goes to the cache without a repository and raises the fourth event; its experience of 10 is
  // what the reads below must find.
  EXPECT_EQ(cache->UpdateProgression({5, 10, 400, 0.0f}), ZqError::Success);

  Server::UserProgression read;
  int level = 0;
  ObjectPool::Get<R_UserProgression>()->GetUserProgression().OnSuccess(
      [&](const Server::UserProgression& p) { read = p; });
  ObjectPool::Get<R_UserProgression>()->GetCurrentLevel().OnSuccess(
      [&](const int& l) { level = l; });
  EXPECT_EQ(read.level, 5);
  EXPECT_EQ(read.currentXP, 10);
  EXPECT_EQ(read.maxXP, 400);
  EXPECT_EQ(read.currencyRewardMultiplier, 0.0f);
  EXPECT_EQ(level, 5);

  // Clear drops the listeners and keeps the values.
  cache->Clear();
  ObjectPool::Get<R_UserProgression>()->SetUserProgression({6, 0, 500, 0.0f});
  // Four events from before the Clear and none for this store, while the level did move on to 6.
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(cache->level, 6);
}

}  // namespace
}  // namespace zq
