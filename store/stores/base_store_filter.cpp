/*
 * Builds a new list of the items that pass a subclass's test, sharing the items with the input
 * list. Apply checks for null before it calls Passes, so the tests can take a reference.
 */
#include "store/stores/base_store_filter.h"

#include <algorithm>

namespace zq {

StoreItems BaseStoreFilter::Apply(const StoreItems& items) const {
  StoreItems passed;
  for (const auto& item : items) {
    if (item && Passes(*item)) passed.push_back(item);
  }
  return passed;
}

bool IsOfferFilter::Passes(const IPurchasableStoreItem& item) const {
  // HasConfig must come first, because Config() throws for a hard-currency pack.
  return item.HasConfig() && item.Config().CustomData.Offer.IsOffer == isOffer_;
}

bool LocationStoreFilter::Passes(const IPurchasableStoreItem& item) const {
  if (!item.HasConfig()) return false;
  const std::string name = StorePlacementName(placement_);
  const auto& locations = item.Config().CustomData.Locations;
  return std::any_of(locations.begin(), locations.end(),
                     [&](const StoreItemLocations& location) { return location.Id == name; });
}

bool MinHardCurrencyFilter::Passes(const IPurchasableStoreItem& item) const {
  return item.Reward() > min_;
}

}  // namespace zq
