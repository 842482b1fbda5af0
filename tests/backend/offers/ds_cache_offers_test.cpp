/*
 * Checks the caches behind the shop: the pending reward, the products and packages, the gachas and
 * the timed rewards. Each is written through a pooled repository and then read either through
 * another one or straight from the cache. Promises settle before they are returned, so only the
 * test of the pool itself has to run the engine. A pending reward also depends on the user data
 * cache, where a first box still to be picked hides it.
 */
#include "backend/offers/ds_cache_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class OffersCachesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }
  engine::TestEngine engine_;
};

TEST_F(OffersCachesTest, APendingRewardIsReportedOnlyWhenItIsOneAndTheFirstBoxIsPicked) {
  struct Case {
    const char* name;
    bool stored;
    Server::ERewardType type;
    bool firstBoxToPick;
    bool pending;
  };
  const std::vector<Case> cases = {
      {"nothing stored", false, Server::ERewardType::NONE, false, false},
      {"a stored NONE", true, Server::ERewardType::NONE, false, false},
      {"a stored store pack", true, Server::ERewardType::MULTIPLE_REWARDS, false, true},
      {"hidden before the first box", true, Server::ERewardType::BOXED_GACHA, true, false},
  };
  // A reward is reported when one is stored, its type is not NONE and the first box is no longer
  // to be picked. The last row stores a valid reward and changes only that third condition.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the reward stored by one row would still be there for the next, and the flag of
    // the user data would carry over too.
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData = nullptr;
    UniqueInstanceLocator::GetClass<DS_Cache_UserData>()
        ->PlayerInitialized.shouldPickFirstBoxGacha = c.firstBoxToPick;
    if (c.stored) {
      Server::RewardInfo reward;
      reward.type = c.type;
      reward.data = "{}";
      bool stored = false;
      ObjectPool::Get<R_RewardInfo>()->SetRewardInfo(reward).OnSuccess([&] { stored = true; });
      EXPECT_TRUE(stored);  // settled before it is returned
    }
    // Starts as the opposite of the expected answer, so the check fails if the callback never
    // runs.
    bool pending = !c.pending;
    std::shared_ptr<Server::RewardInfo> reported;
    ObjectPool::Get<R_RewardInfo>()->GetPendingReward().OnSuccess(
        [&](const bool& p, const std::shared_ptr<Server::RewardInfo>& r) {
          pending = p;
          reported = r;
        });
    EXPECT_EQ(pending, c.pending);
    EXPECT_EQ(reported != nullptr, c.pending);
  }
}

TEST_F(OffersCachesTest, RepositoriesStoreWhatTheyAreGivenAndGoBackToThePool) {
  // Products before any store read as null.
  std::shared_ptr<Server::Products> before = std::make_shared<Server::Products>();
  ObjectPool::Get<R_Products>()->Get().OnSuccess(
      [&](const std::shared_ptr<Server::Products>& p) { before = p; });
  EXPECT_EQ(before, nullptr);

  auto products = std::make_shared<Server::Products>();
  // The same package goes to two caches: inside the products and, on the next calls, as the list
  // of shop packages.
  products->store.virtualMoney.push_back({"hc_small", "HC", 100, "CR", 1.5f});
  ObjectPool::Get<R_Products>()->Set(products);
  ObjectPool::Get<R_Store>()->SetPackages(products->store.virtualMoney);
  // Compares pointers: the cache holds the very object it was given.
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Product>()->_products, products);
  ASSERT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Title_Store>()->shopPackages.size(), 1u);

  // Timed rewards add up; gachas replace.
  std::vector<Server::TimedReward> timers(2);
  ObjectPool::Get<R_TimedRewards>()->AddTimedRewards(timers);
  ObjectPool::Get<R_TimedRewards>()->AddTimedRewards(timers);
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>()->_pendingTimedRewards.size(),
            4u);
  std::vector<Server::RewardInfo> gachas(3);
  // Three gachas are stored first and one afterwards; a final count of 1 shows replacement, where
  // adding would give 4.
  ObjectPool::Get<R_Gachas>()->SetGachas(gachas);
  auto repository = ObjectPool::Get<R_Gachas>();
  // The raw pointer serves only to recognise the object later. It does not own it, so the reset
  // below gives up the test's share.
  R_Gachas* lent = repository.get();
  repository->SetGachas(std::vector<Server::RewardInfo>(1));
  repository.reset();
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Title_Gacha>()->availableGachas.size(), 1u);

  // A repository goes back 0.1 s after its promise settled: the next one is the same object.
  engine_.RunUntil([] { return false; }, 0.3);
  EXPECT_EQ(ObjectPool::Get<R_Gachas>().get(), lent);
}

TEST_F(OffersCachesTest, ACollectedTimerReplacesItsOwnAtTheEndAndRaisesTheEventOnce) {
  // The start time is what tells an old timer from its replacement under the same id.
  auto timer = [](const char* id, int64_t start) {
    Server::TimedReward t;
    t.id = id;
    t.startTime = start;
    t.secondsToWait = 60;
    return t;
  };
  ObjectPool::Get<R_TimedRewards>()->AddTimedRewards(
      {timer("timed_free", 1), timer("daily_free", 2), timer("other", 3)});
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>();
  std::vector<std::string> raised;
  // Joins id and start time, so the check shows that the event carries the new timer (99) and not
  // the one it replaced (1).
  cache->OnTimedRewardCollected.Add([&](const Server::TimedReward& t) {
    raised.push_back(t.id + "@" + std::to_string(t.startTime));
  });

  bool updated = false;
  ObjectPool::Get<R_TimedRewards>()->UpdateGachaCollected(timer("timed_free", 99)).OnSuccess([&] {
    updated = true;
  });
  EXPECT_TRUE(updated);
  EXPECT_EQ(raised, std::vector<std::string>{"timed_free@99"});
  std::vector<std::string> order;
  ObjectPool::Get<R_TimedRewards>()->GetTimedRewards().OnSuccess(
      [&](const std::vector<Server::TimedReward>& held) {
        for (const auto& t : held) order.push_back(t.id + "@" + std::to_string(t.startTime));
      });
  // timed_free@1 left the front and timed_free@99 joined the end, so the other two move up and the
  // size stays 3. Code that remembers an index into this list cannot rely on it after a
  // collection.
  EXPECT_EQ(order, (std::vector<std::string>{"daily_free@2", "other@3", "timed_free@99"}));

  // An id not held changes nothing, raises nothing and fails with its own code.
  ZqError failure;
  ObjectPool::Get<R_TimedRewards>()
      ->UpdateGachaCollected(timer("gone", 5))
      .OnFail([&](const ZqError& e) { failure = e; });
  EXPECT_EQ(failure.errorCode, ZqErrorCode::TimedRewardNotFound);
  EXPECT_EQ(failure.errorDetails, "Timed reward with ID = gone was not found in cache");
  // Still the one event from the successful collection above.
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_EQ(cache->GetTimeRewards().size(), 3u);
}

}  // namespace
}  // namespace zq
