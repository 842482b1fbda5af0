// RealMoneyStore: the real-money store. Init asks the backend for the store's items (catalog
// version = the catalog id), hands the listing to the store-pack repository, picks the catalog
// bundles of the listed items (DS_Bundles, in the listing's order; a bundle listed twice is
// picked twice) and has the in-app purchase system register them as products. Its items, sorted
// by reward, are published for the shop screen; no products available counts as an empty store.
//
// Failures: the backend request fails → Inconsistent, PlayFabAPICallError; the purchase system
// fails otherwise → Inconsistent, its error. The store keeps one promise and resets it at each
// Init; a reply to an earlier Init settles nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/backend/models.h"
#include "records/startup_records.h"
#include "store/stores/ds_store_screen_items_by_currency_type.h"
#include "store/stores/i_store.h"
#include "store/stores/sort_by_amount_ascendant.h"

namespace zq {

class RealMoneyStore final : public IStore, public std::enable_shared_from_this<RealMoneyStore> {
 public:
  RealMoneyStore(StoreKey key, std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems);

  Promise<>& Init() override;
  const std::string& CatalogId() const override { return key_.CatalogId; }
  const std::string& StoreType() const override { return key_.StoreType; }
  const std::string& StoreId() const { return key_.StoreId; }
  StoreState State() const override { return state_; }

  // The bundles of the listed items, in the listing's order.
  static std::vector<Server::CatalogBundle> SelectBundles(
      const sdk::backend::GetStoreItemsResult& listing,
      const std::vector<Server::CatalogBundle>& bundles);

 private:
  void OnListing(const sdk::backend::GetStoreItemsResult& listing);
  void Publish(StoreItems items);
  void Fail(const ZqError& error);

  StoreKey key_;
  StoreState state_ = StoreState::RetrievingItems;
  std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems_;
  Promise<> promise_;
  uint64_t init_ = 0;
  SortByAmountAscendant sorter_;
};

}  // namespace zq
