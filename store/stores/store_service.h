// StoreService: one store per key (catalog id, store type, store id), built on first request by
// the store builder and kept until Reset. StoreBuilder makes a RealMoneyStore for the store type
// "RM" and a CustomStore (with the item builder) for any other.
//
//   auto store = storeService->GetStore(StoreConstants::MAIN_CATALOG, "HC", "");
//   store->Init().OnSuccess(...).OnFail(...);
#pragma once

#include <map>
#include <memory>
#include <string>

#include "store/stores/ds_store_screen_items_by_currency_type.h"
#include "store/stores/i_store.h"
#include "store/stores/store_item_builder.h"

namespace zq {

class IStoreBuilder {
 public:
  virtual ~IStoreBuilder() = default;
  virtual std::shared_ptr<IStore> Build(const StoreKey& storeKey,
                                        std::shared_ptr<IStoreItemBuilder> itemBuilder) = 0;
};

class StoreBuilder final : public IStoreBuilder {
 public:
  explicit StoreBuilder(std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems)
      : screenItems_(std::move(screenItems)) {}
  std::shared_ptr<IStore> Build(const StoreKey& storeKey,
                                std::shared_ptr<IStoreItemBuilder> itemBuilder) override;

 private:
  std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems_;
};

class IStoreService {
 public:
  virtual ~IStoreService() = default;
  virtual std::shared_ptr<IStore> GetStore(const std::string& catalogId,
                                           const std::string& storeType,
                                           const std::string& storeId) = 0;
  virtual void Reset() = 0;
};

class StoreService final : public IStoreService {
 public:
  StoreService(std::shared_ptr<IStoreBuilder> storeBuilder,
               std::shared_ptr<IStoreItemBuilder> itemBuilder)
      : storeBuilder_(std::move(storeBuilder)), itemBuilder_(std::move(itemBuilder)) {}

  std::shared_ptr<IStore> GetStore(const std::string& catalogId, const std::string& storeType,
                                   const std::string& storeId) override;
  void Reset() override { stores_.clear(); }

 private:
  std::shared_ptr<IStoreBuilder> storeBuilder_;
  std::shared_ptr<IStoreItemBuilder> itemBuilder_;
  std::map<StoreKey, std::shared_ptr<IStore>> stores_;
};

}  // namespace zq
