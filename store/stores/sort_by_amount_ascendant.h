// SortByAmountAscendant: the order of a store's items, smallest reward first. An absent item
// sorts after every present one; items with equal rewards keep no particular order between them.
//
//   std::stable_sort(items.begin(), items.end(), SortByAmountAscendant());
#pragma once

#include <memory>

#include "store/stores/i_purchasable_store_item.h"

namespace zq {

class SortByAmountAscendant {
 public:
  // -1, 0 or 1 as `a` sorts before, with or after `b`.
  int Compare(const IPurchasableStoreItem* a, const IPurchasableStoreItem* b) const;
  // A strict weak order for the standard sorts.
  bool operator()(const std::shared_ptr<IPurchasableStoreItem>& a,
                  const std::shared_ptr<IPurchasableStoreItem>& b) const {
    return Compare(a.get(), b.get()) < 0;
  }
  // Sorts the list in place.
  void Sort(StoreItems& items) const;
};

}  // namespace zq
