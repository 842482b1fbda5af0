// PurchasesInfo: the count of validated real-money purchases, stored as JSON under
// "purchasesPrefKey": {"CounterRealMoneyPurchases":2}.
#pragma once

#include <cstdint>

#include "base/json/field_list.h"

namespace zq {

struct PurchasesInfo {
  int32_t CounterRealMoneyPurchases = 0;

  friend bool operator==(const PurchasesInfo&, const PurchasesInfo&) = default;

  BASE_JSON_FIELDS(PurchasesInfo, BASE_JSON_FIELD(CounterRealMoneyPurchases))
};

}  // namespace zq
