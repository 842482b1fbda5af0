// StoreItemBuilder: the hard-currency store's items: a VirtualStoreItem over a shop pack whose
// data holds up, none otherwise (the store skips it).
#pragma once

#include <memory>
#include <string>

#include "records/startup_records.h"
#include "store/stores/i_purchasable_store_item.h"

namespace zq {

class IStoreItemBuilder {
 public:
  virtual ~IStoreItemBuilder() = default;
  virtual std::shared_ptr<IPurchasableStoreItem> Build(
      const std::string& storeId, const Server::ShopCurrencyPackData* item) = 0;
};

class StoreItemBuilder final : public IStoreItemBuilder {
 public:
  std::shared_ptr<IPurchasableStoreItem> Build(const std::string& storeId,
                                               const Server::ShopCurrencyPackData* item) override;
};

}  // namespace zq
