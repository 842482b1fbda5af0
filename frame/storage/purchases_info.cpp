/*
 * Converts the purchase count to and from a JSON object with a single key.
 */
#include "frame/storage/purchases_info.h"

#include "frame/storage/internal/json_fields.h"

namespace zq {

void to_json(nlohmann::ordered_json& j, const PurchasesInfo& value) {
  j = nlohmann::ordered_json::object();
  j["CounterRealMoneyPurchases"] = value.CounterRealMoneyPurchases;
}

void from_json(const nlohmann::ordered_json& j, PurchasesInfo& value) {
  internal::RequireObject(j);
  // Reads into a copy, so a read that throws leaves value as it was.
  PurchasesInfo read = value;
  internal::ReadInt32(j, "CounterRealMoneyPurchases", read.CounterRealMoneyPurchases);
  value = read;
}

}  // namespace zq
