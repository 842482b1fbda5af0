// Store filters: each keeps, in input order, the items that pass one test. The in-app purchase
// system applies a list of them one after the other.
//
//   StoreItems offers = IsOfferFilter(true).Apply(LocationStoreFilter(placement).Apply(items));
//
// IsOfferFilter and LocationStoreFilter read the item configuration, which only real-money
// products have: an item without one never passes them. Absent items never pass a filter.
#pragma once

#include <cstdint>

#include "frame/telemetry/store_telemetry_types.h"
#include "store/stores/i_purchasable_store_item.h"

namespace zq {

class BaseStoreFilter {
 public:
  virtual ~BaseStoreFilter() = default;
  StoreItems Apply(const StoreItems& items) const;

 protected:
  virtual bool Passes(const IPurchasableStoreItem& item) const = 0;
};

// Items whose configuration's offer flag equals isOffer.
class IsOfferFilter final : public BaseStoreFilter {
 public:
  explicit IsOfferFilter(bool isOffer) : isOffer_(isOffer) {}

 protected:
  bool Passes(const IPurchasableStoreItem& item) const override;

 private:
  bool isOffer_;
};

// Items with a location whose Id is the placement's member name.
class LocationStoreFilter final : public BaseStoreFilter {
 public:
  explicit LocationStoreFilter(StorePlacement placement) : placement_(placement) {}

 protected:
  bool Passes(const IPurchasableStoreItem& item) const override;

 private:
  StorePlacement placement_;
};

// Items whose reward is strictly greater than min.
class MinHardCurrencyFilter final : public BaseStoreFilter {
 public:
  explicit MinHardCurrencyFilter(int32_t min) : min_(min) {}

 protected:
  bool Passes(const IPurchasableStoreItem& item) const override;

 private:
  int32_t min_;
};

}  // namespace zq
