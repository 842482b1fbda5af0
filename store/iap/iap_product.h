// IapProduct: a real-money item of the store: a catalog bundle sold as a platform store
// product, with the backend's item configuration. Purchase goes through the in-app purchase
// system (refused with PurchaseInProgress while it is busy, leaving the running purchase's flag
// alone); ApplyBundle confirms the pending platform purchase once the game has shown its result.
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/purchases/store_purchasing.h"
#include "records/startup_records.h"
#include "store/stores/i_purchasable_store_item.h"

namespace zq {

class IIapSystem;

class IapProduct final : public IPurchasableStoreItem {
 public:
  IapProduct(Server::CatalogBundle bundle, sdk::purchases::Product product,
             PlayFabStoreConfig config, std::weak_ptr<IIapSystem> system);

  std::string Id() const override { return product_.definition.id; }
  std::string IconId() const override { return config_.CustomData.IconId; }
  std::string Type() const override;
  std::string CurrencyCode() const override { return product_.metadata.isoCurrencyCode; }
  std::string CostText() const override { return product_.metadata.localizedPriceString; }
  float Cost() const override;
  int32_t Reward() const override;
  Promise<>& Purchase() override;
  void ApplyBundle() override;
  bool HasConfig() const override { return true; }
  const PlayFabStoreConfig& Config() const override { return config_; }
  ConsumptionTypeEnum ConsumptionType() const override { return ConsumptionTypeEnum::Consumable; }

  const Server::CatalogBundle& Bundle() const { return bundle_; }

 private:
  Server::CatalogBundle bundle_;
  sdk::purchases::Product product_;
  PlayFabStoreConfig config_;
  std::weak_ptr<IIapSystem> system_;
  Promise<> promise_;
  Promise<> refusal_;
  uint64_t purchase_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
