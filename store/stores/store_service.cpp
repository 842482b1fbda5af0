/*
 * Answers a request from the map of stores, or builds the store and keeps it, so equal keys share
 * one instance until Reset. Only the store type decides the class, and the real-money store is
 * made without the item builder.
 */
#include "store/stores/store_service.h"

#include "store/stores/custom_store.h"
#include "store/stores/real_money_store.h"
#include "store/stores/store_constants.h"

namespace zq {

std::shared_ptr<IStore> StoreBuilder::Build(const StoreKey& storeKey,
                                            std::shared_ptr<IStoreItemBuilder> itemBuilder) {
  if (storeKey.StoreType == StoreConstants::STORE_RM) {
    return std::make_shared<RealMoneyStore>(storeKey, screenItems_);
  }
  return std::make_shared<CustomStore>(storeKey, std::move(itemBuilder), screenItems_);
}

std::shared_ptr<IStore> StoreService::GetStore(const std::string& catalogId,
                                               const std::string& storeType,
                                               const std::string& storeId) {
  StoreKey key{catalogId, storeType, storeId};
  auto found = stores_.find(key);
  // Callers share ownership, so a store they hold outlives Reset, while the next request builds a
  // new one.
  if (found != stores_.end()) return found->second;
  auto store = storeBuilder_->Build(key, itemBuilder_);
  stores_.emplace(std::move(key), store);
  return store;
}

}  // namespace zq
