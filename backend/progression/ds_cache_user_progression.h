// DS_Cache_UserProgression and R_UserProgression: the player's level and experience, held in
// memory (one instance through UniqueInstanceLocator::GetClass) and read and written through the
// pooled repository, whose promises are settled before they are returned.
#pragma once

#include "base/event.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/shared_values.h"

namespace zq {

class DS_Cache_UserProgression final : public IUniqueInstance {
 public:
  int32_t level = 0;
  int32_t currentXP = 0;
  int32_t maxXP = 0;
  // Raised on every store with the record as received.
  base::Event<void(const Server::UserProgression&)> OnUserProgressionUpdated;

  void Setup(const Server::UserProgression& progression) { Store(progression); }
  ZqError UpdateProgression(const Server::UserProgression& progression) {
    Store(progression);
    return ZqError::Success;
  }
  // Drops the listeners; the values stay.
  void Clear() override { OnUserProgressionUpdated.Clear(); }

 private:
  void Store(const Server::UserProgression& progression) {
    level = progression.level;
    currentXP = progression.currentXP;
    maxXP = progression.maxXP;
    OnUserProgressionUpdated.Raise(progression);
  }
};

class R_UserProgression final : public PoolableClass {
 public:
  Promise<>& Setup(const Server::UserProgression& progression) {
    setProgressionPromise.Finally(DelayedRecycle);
    Cache()->Setup(progression);
    setProgressionPromise.Fulfill();
    return setProgressionPromise;
  }
  Promise<>& SetUserProgression(const Server::UserProgression& progression) {
    setProgressionPromise.Finally(DelayedRecycle);
    Cache()->UpdateProgression(progression);
    setProgressionPromise.Fulfill();
    return setProgressionPromise;
  }
  // The multiplier is not kept: it reads 0.
  Promise<Server::UserProgression>& GetUserProgression() {
    getUserProgressionPromise.Finally(DelayedRecycle);
    auto cache = Cache();
    getUserProgressionPromise.Fulfill(
        Server::UserProgression{cache->level, cache->currentXP, cache->maxXP, 0.0f});
    return getUserProgressionPromise;
  }
  Promise<int>& GetCurrentLevel() {
    getCurrentLevelPromise.Finally(DelayedRecycle);
    getCurrentLevelPromise.Fulfill(Cache()->level);
    return getCurrentLevelPromise;
  }

 private:
  static std::shared_ptr<DS_Cache_UserProgression> Cache() {
    return UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>();
  }
  void OnRecycled() override {
    setProgressionPromise.Reset();
    getUserProgressionPromise.Reset();
    getCurrentLevelPromise.Reset();
  }

  Promise<> setProgressionPromise;
  Promise<Server::UserProgression> getUserProgressionPromise;
  Promise<int> getCurrentLevelPromise;
};

}  // namespace zq
