// DS_StoreScreenItemsByCurrencyType: each store's sorted items by store type ("HC", "RM"), as
// the stores publish them for the shop screen. Project-wide; a store that initialises again
// replaces its entry.
#pragma once

#include <map>
#include <string>

#include "store/stores/i_purchasable_store_item.h"

namespace zq {

class IDS_StoreScreenItemsByCurrencyType {
 public:
  virtual ~IDS_StoreScreenItemsByCurrencyType() = default;
  virtual const std::map<std::string, StoreItems>& Get() const = 0;
  virtual void Set(const std::string& storeType, StoreItems items) = 0;
};

class DS_StoreScreenItemsByCurrencyType final : public IDS_StoreScreenItemsByCurrencyType {
 public:
  const std::map<std::string, StoreItems>& Get() const override { return items_; }
  void Set(const std::string& storeType, StoreItems items) override {
    items_.insert_or_assign(storeType, std::move(items));
  }

 private:
  std::map<std::string, StoreItems> items_;
};

}  // namespace zq
