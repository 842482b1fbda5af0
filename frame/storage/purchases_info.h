// PurchasesInfo: the count of validated real-money purchases, stored as JSON under
// "purchasesPrefKey": {"CounterRealMoneyPurchases":2}.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace zq {

struct PurchasesInfo {
  int32_t CounterRealMoneyPurchases = 0;

  friend bool operator==(const PurchasesInfo&, const PurchasesInfo&) = default;
};

void to_json(nlohmann::ordered_json& j, const PurchasesInfo& value);
void from_json(const nlohmann::ordered_json& j, PurchasesInfo& value);

}  // namespace zq
