// CustomStore: the hard-currency store. Init reads the title's shop packs (the initial data's
// hard-currency packs), keeps those priced in its own store type, sorted by reward, and
// publishes them for the shop screen. A pack whose data does not hold up is skipped with an
// error line; the rest of the store stands.
#pragma once

#include <memory>
#include <string>

#include "store/stores/ds_store_screen_items_by_currency_type.h"
#include "store/stores/i_store.h"
#include "store/stores/sort_by_amount_ascendant.h"
#include "store/stores/store_item_builder.h"

namespace zq {

class CustomStore final : public IStore {
 public:
  CustomStore(StoreKey key, std::shared_ptr<IStoreItemBuilder> itemBuilder,
              std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems);

  // A new promise each time.
  Promise<>& Init() override;
  const std::string& CatalogId() const override { return key_.CatalogId; }
  const std::string& StoreType() const override { return key_.StoreType; }
  StoreState State() const override { return state_; }
  const StoreItems& Items() const { return items_; }

 private:
  StoreKey key_;
  StoreState state_ = StoreState::RetrievingItems;
  std::shared_ptr<IStoreItemBuilder> itemBuilder_;
  std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems_;
  std::shared_ptr<Promise<>> promise_;
  StoreItems items_;
  SortByAmountAscendant sorter_;
};

}  // namespace zq
