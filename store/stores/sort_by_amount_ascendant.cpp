/*
 * Sorts items through a three-way comparison of their rewards; the sort is stable, so items with
 * equal rewards keep their input order.
 */
#include "store/stores/sort_by_amount_ascendant.h"

#include <algorithm>

namespace zq {

int SortByAmountAscendant::Compare(const IPurchasableStoreItem* a,
                                   const IPurchasableStoreItem* b) const {
  // Two nulls must compare equal for the order to be a strict weak one.
  if (a == nullptr && b == nullptr) return 0;
  if (a == nullptr) return 1;
  if (b == nullptr) return -1;
  if (a->Reward() < b->Reward()) return -1;
  if (a->Reward() > b->Reward()) return 1;
  return 0;
}

void SortByAmountAscendant::Sort(StoreItems& items) const {
  std::stable_sort(items.begin(), items.end(), *this);
}

}  // namespace zq
