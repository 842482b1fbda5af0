// IPurchasableStoreItem: a sellable pack of one of the two stores, as the shop, the offers and
// the purchase flows use it. It extends the read-only view the telemetry events take
// (IStoreItem, frame/telemetry) with the purchase, its completion and the backend's item
// configuration.
//
// Two kinds implement it: VirtualStoreItem (a hard-currency pack bought through a cloud-script
// call) and the real-money product of the in-app purchase system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/promise/promise.h"
#include "frame/telemetry/store_telemetry_types.h"
#include "store/stores/store_config_records.h"

namespace zq {

enum class ConsumptionTypeEnum : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

class IPurchasableStoreItem : public IStoreItem {
 public:
  // Buys the item; the promise settles once, with a ZqError on failure.
  virtual Promise<>& Purchase() = 0;
  // Finishes a purchase after its success popup (confirms a pending real-money purchase).
  virtual void ApplyBundle() = 0;
  // The backend's item configuration. Only real-money products have one (HasConfig); asking a
  // hard-currency pack for it is a programming error (std::logic_error).
  virtual bool HasConfig() const = 0;
  virtual const PlayFabStoreConfig& Config() const = 0;
  virtual ConsumptionTypeEnum ConsumptionType() const = 0;
  // The offer flag of the configuration; false without one.
  bool IsOffer() const override { return HasConfig() && Config().CustomData.Offer.IsOffer; }
};

using StoreItems = std::vector<std::shared_ptr<IPurchasableStoreItem>>;

}  // namespace zq
