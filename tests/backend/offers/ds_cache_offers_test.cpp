#include "backend/offers/ds_cache_offers.h"

#include <gtest/gtest.h>

#include <memory>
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
  products->store.virtualMoney.push_back({"hc_small", "HC", 100, "CR", 1.5f});
  ObjectPool::Get<R_Products>()->Set(products);
  ObjectPool::Get<R_Store>()->SetPackages(products->store.virtualMoney);
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Product>()->_products, products);
  ASSERT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Title_Store>()->shopPackages.size(), 1u);

  // Timed rewards add up; gachas replace.
  std::vector<Server::TimedReward> timers(2);
  ObjectPool::Get<R_TimedRewards>()->AddTimedRewards(timers);
  ObjectPool::Get<R_TimedRewards>()->AddTimedRewards(timers);
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>()->_pendingTimedRewards.size(),
            4u);
  std::vector<Server::RewardInfo> gachas(3);
  ObjectPool::Get<R_Gachas>()->SetGachas(gachas);
  auto repository = ObjectPool::Get<R_Gachas>();
  R_Gachas* lent = repository.get();
  repository->SetGachas(std::vector<Server::RewardInfo>(1));
  repository.reset();
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Title_Gacha>()->availableGachas.size(), 1u);

  // A repository goes back 0.1 s after its promise settled: the next one is the same object.
  engine_.RunUntil([] { return false; }, 0.3);
  EXPECT_EQ(ObjectPool::Get<R_Gachas>().get(), lent);
}

}  // namespace
}  // namespace zq
