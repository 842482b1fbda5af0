// The title's offer and the player's pending rewards, each in a small cache (UniqueInstanceLocator)
// behind a pooled repository: gachas, timed-gacha timers, store packs, products, promotions and
// the reward an earlier run left unopened. Promise results are settled before they are returned.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/user/ds_cache_user_data.h"
#include "base/event.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/gacha_records.h"
#include "records/promotion_records.h"
#include "records/shared_values.h"
#include "records/startup_records.h"

namespace zq {

class DS_Cache_Title_Gacha final : public IUniqueInstance {
 public:
  std::vector<Server::RewardInfo> availableGachas;
  void Clear() override { availableGachas.clear(); }
};
class DS_Cache_TimedRewards final : public IUniqueInstance {
 public:
  std::vector<Server::TimedReward> _pendingTimedRewards;
  // Raised with the new timer after a timed or daily gacha has been collected.
  base::Event<void(const Server::TimedReward&)> OnTimedRewardCollected;

  void AddTimedReward(const Server::TimedReward& timedReward) {
    _pendingTimedRewards.push_back(timedReward);
  }
  // Replaces the first timer of the new one's id by it (the new one goes to the end) and raises
  // OnTimedRewardCollected; false, and nothing changed, when no timer has that id.
  bool CollectedTimedReward(const Server::TimedReward& newTimedReward) {
    for (auto it = _pendingTimedRewards.begin(); it != _pendingTimedRewards.end(); ++it) {
      if (it->id != newTimedReward.id) continue;
      _pendingTimedRewards.erase(it);
      _pendingTimedRewards.push_back(newTimedReward);
      OnTimedRewardCollected.Raise(newTimedReward);
      return true;
    }
    return false;
  }
  const std::vector<Server::TimedReward>& GetTimeRewards() const { return _pendingTimedRewards; }
  void Clear() override { _pendingTimedRewards.clear(); }
};
class DS_Cache_Title_Store final : public IUniqueInstance {
 public:
  std::vector<Server::ShopCurrencyPackData> shopPackages;
  void Clear() override { shopPackages.clear(); }
};
class DS_Cache_Product final : public IUniqueInstance {
 public:
  std::shared_ptr<Server::Products> _products;
  void Clear() override { _products = nullptr; }
};
class DS_Cache_Title_Promotions final : public IUniqueInstance {
 public:
  std::shared_ptr<std::vector<Server::Promotion>> _promotions;
  void Clear() override { _promotions = nullptr; }
};
class DS_Cache_ResumeReward final : public IUniqueInstance {
 public:
  std::shared_ptr<Server::RewardInfo> rawData;
  void Clear() override {}
};

// A pooled repository whose one value-less promise is fulfilled after a plain store.
class AStoreRepository : public PoolableClass {
 protected:
  template <class F>
  Promise<>& StoreAndFulfill(Promise<>& promise, F&& store) {
    promise.Finally(DelayedRecycle);
    store();
    promise.Fulfill();
    return promise;
  }
};

class R_Gachas final : public AStoreRepository {
 public:
  Promise<>& SetGachas(const std::vector<Server::RewardInfo>& gachas) {
    return StoreAndFulfill(registerPromise, [&] {
      UniqueInstanceLocator::GetClass<DS_Cache_Title_Gacha>()->availableGachas = gachas;
    });
  }
  Promise<std::vector<Server::RewardInfo>>& GetGachas() {
    getPromise.Finally(DelayedRecycle);
    getPromise.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_Title_Gacha>()->availableGachas);
    return getPromise;
  }

 private:
  void OnRecycled() override {
    registerPromise.Reset();
    getPromise.Reset();
  }
  Promise<> registerPromise;
  Promise<std::vector<Server::RewardInfo>> getPromise;
};

class R_TimedRewards final : public AStoreRepository {
 public:
  Promise<>& AddTimedRewards(const std::vector<Server::TimedReward>& timers) {
    return StoreAndFulfill(_addPromise, [&] {
      auto cache = UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>();
      for (const Server::TimedReward& timer : timers) cache->AddTimedReward(timer);
    });
  }
  // The pending timers, in the cache's order.
  Promise<std::vector<Server::TimedReward>>& GetTimedRewards() {
    _getTimedRewardsPromise.Finally(DelayedRecycle);
    _getTimedRewardsPromise.Fulfill(
        UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>()->GetTimeRewards());
    return _getTimedRewardsPromise;
  }
  // The collected gacha's new timer replaces the one of its id (see CollectedTimedReward); an id
  // not held fails the returned promise with TimedRewardNotFound. The repository goes back to
  // the pool at once: the promise is settled before this returns and must be read right away.
  Promise<>& UpdateGachaCollected(const Server::TimedReward& timer) {
    _removePromise.Reset();
    if (UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>()->CollectedTimedReward(timer)) {
      _removePromise.Fulfill();
    } else {
      _removePromise.ReportFail(
          ZqError(ZqErrorCode::TimedRewardNotFound,
                  "Timed reward with ID = " + timer.id + " was not found in cache"));
    }
    RecycleMe();
    return _removePromise;
  }

 private:
  void OnRecycled() override {
    _addPromise.Reset();
    _getTimedRewardsPromise.Reset();
  }
  Promise<> _addPromise;
  Promise<> _removePromise;
  Promise<std::vector<Server::TimedReward>> _getTimedRewardsPromise;
};

class R_Store final : public AStoreRepository {
 public:
  Promise<>& SetPackages(const std::vector<Server::ShopCurrencyPackData>& packs) {
    return StoreAndFulfill(_promise, [&] {
      UniqueInstanceLocator::GetClass<DS_Cache_Title_Store>()->shopPackages = packs;
    });
  }
  Promise<std::vector<Server::ShopCurrencyPackData>>& GetPackages() {
    _getPromise.Finally(DelayedRecycle);
    _getPromise.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_Title_Store>()->shopPackages);
    return _getPromise;
  }

 private:
  void OnRecycled() override {
    _promise.Reset();
    _getPromise.Reset();
  }
  Promise<> _promise;
  Promise<std::vector<Server::ShopCurrencyPackData>> _getPromise;
};

class R_Products final : public AStoreRepository {
 public:
  Promise<>& Set(std::shared_ptr<Server::Products> products) {
    return StoreAndFulfill(_setPromise, [&] {
      UniqueInstanceLocator::GetClass<DS_Cache_Product>()->_products = std::move(products);
    });
  }
  Promise<std::shared_ptr<Server::Products>>& Get() {
    _getPromise.Finally(DelayedRecycle);
    _getPromise.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_Product>()->_products);
    return _getPromise;
  }

 private:
  void OnRecycled() override {
    _setPromise.Reset();
    _getPromise.Reset();
  }
  Promise<> _setPromise;
  Promise<std::shared_ptr<Server::Products>> _getPromise;
};

class R_Promotions final : public PoolableClass {
 public:
  void SetPromotions(std::vector<Server::Promotion> promotions) {
    DelayedRecycle();
    UniqueInstanceLocator::GetClass<DS_Cache_Title_Promotions>()->_promotions =
        std::make_shared<std::vector<Server::Promotion>>(std::move(promotions));
  }
  // The first promotion with that id; none when no promotion has it.
  std::optional<Server::Promotion> GetPromotion(const std::string& id) {
    DelayedRecycle();
    if (Server::Promotion* found = Find(id)) return *found;
    return std::nullopt;
  }
  // The first promotion of the list; none when the title has none.
  std::optional<Server::Promotion> GetCurrentPromotion() {
    DelayedRecycle();
    const auto& list = UniqueInstanceLocator::GetClass<DS_Cache_Title_Promotions>()->_promotions;
    if (!list || list->empty()) return std::nullopt;
    return list->front();
  }
  // The promotion with the state's id takes its next redeem time and availability; false when
  // no promotion has that id.
  bool UpdatePromotionState(const Server::PromotionState& state) {
    DelayedRecycle();
    Server::Promotion* found = Find(state.Id);
    if (found == nullptr) return false;
    found->NextAvailable = state.NextAvailable;
    found->IsRedeemAvailable = state.IsNextRedeemAvailable;
    return true;
  }

 private:
  void OnRecycled() override {}
  static Server::Promotion* Find(const std::string& id) {
    const auto& list = UniqueInstanceLocator::GetClass<DS_Cache_Title_Promotions>()->_promotions;
    if (!list) return nullptr;
    for (auto& promotion : *list) {
      if (promotion.Id == id) return &promotion;
    }
    return nullptr;
  }
};

class R_RewardInfo final : public AStoreRepository {
 public:
  Promise<>& SetRewardInfo(const Server::RewardInfo& reward) {
    return StoreAndFulfill(_setInfoPromise, [&] {
      UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData =
          std::make_shared<Server::RewardInfo>(reward);
    });
  }
  // (true, reward) for a stored reward of a type other than NONE once the first boxed gacha has
  // been picked; (false, null) otherwise.
  Promise<bool, std::shared_ptr<Server::RewardInfo>>& GetPendingReward() {
    _pendingRewardPromise.Finally(DelayedRecycle);
    auto reward = UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData;
    const bool firstBox = UniqueInstanceLocator::GetClass<DS_Cache_UserData>()
                              ->PlayerInitialized.shouldPickFirstBoxGacha;
    if (!firstBox && reward && static_cast<int32_t>(reward->type) != 0) {
      _pendingRewardPromise.Fulfill(true, reward);
    } else {
      _pendingRewardPromise.Fulfill(false, nullptr);
    }
    return _pendingRewardPromise;
  }
  // The stored reward, whatever its type; null when none is stored.
  std::shared_ptr<Server::RewardInfo> GetLastReward() {
    DelayedRecycle();
    return UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData;
  }
  // Forgets the stored reward: it is not offered again until the next initial data brings it.
  void ClearCachedInfo() {
    DelayedRecycle();
    UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData = nullptr;
  }

 private:
  void OnRecycled() override {
    _setInfoPromise.Reset();
    _pendingRewardPromise.Reset();
  }
  Promise<> _setInfoPromise;
  Promise<bool, std::shared_ptr<Server::RewardInfo>> _pendingRewardPromise;
};

}  // namespace zq
