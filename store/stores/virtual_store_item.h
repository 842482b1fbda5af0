// VirtualStoreItem: a hard-currency store pack, bought with an in-game currency through the
// "PurchaseShopPackageWithCurrency" call. Its purchase holds the in-app purchase system's busy
// flag; while another purchase holds it the purchase fails with PurchaseInProgress without
// calling the server and leaves the running purchase's flag alone. On success the price is
// debited from the cached balance before the promise is fulfilled; a refusal leaves the balance
// untouched.
//
// Built only over a pack whose data holds up (Create): known currencies, a price from 0 to the
// largest balance; anything else is server data the store skips.
#pragma once

#include <memory>
#include <string>

#include "records/startup_records.h"
#include "store/stores/i_purchasable_store_item.h"

namespace zq {

class IIapSystem;

class VirtualStoreItem final : public IPurchasableStoreItem,
                               public std::enable_shared_from_this<VirtualStoreItem> {
 public:
  // The item over the pack; none, with an error line naming the pack, when its data does not
  // hold up.
  static std::shared_ptr<VirtualStoreItem> Create(const Server::ShopCurrencyPackData& data);

  explicit VirtualStoreItem(Server::ShopCurrencyPackData data) : ItemData(std::move(data)) {}

  std::string Id() const override { return ItemData.packId; }
  std::string IconId() const override { return ItemData.packId; }
  std::string Type() const override { return ItemData.contentType; }
  std::string CurrencyCode() const override { return ItemData.costType; }
  std::string CostText() const override;
  float Cost() const override { return ItemData.costAmount; }
  int32_t Reward() const override { return ItemData.contentAmount; }
  std::string ToString() const override { return ItemData.ToString(); }

  Promise<>& Purchase() override;
  void ApplyBundle() override {}
  bool HasConfig() const override { return false; }
  const PlayFabStoreConfig& Config() const override;
  ConsumptionTypeEnum ConsumptionType() const override {
    return ConsumptionTypeEnum::NonConsumable;
  }

  const Server::ShopCurrencyPackData ItemData;

 private:
  void Finish(const std::shared_ptr<IIapSystem>& iap, const ZqError* error);

  Promise<> promise_;
  // What a purchase refused while another runs answers, so the running one's promise stays.
  Promise<> refusal_;
  // Each purchase's number: a late reply of an earlier purchase settles nothing.
  uint64_t purchase_ = 0;
};

}  // namespace zq
