/*
 * Formats the respin price rule as text and computes the capped respin price.
 */
#include "records/gacha_records.h"

#include <cmath>
#include <cstdint>

namespace zq::Server {

std::string GachaPriceConfiguration::ToString() const {
  return "PriceBase: " + std::to_string(priceBase) + ", MaxBase: " + std::to_string(maxBase) +
         ", PriceMod: " + internal::FormatFloat(priceMod);
}

int32_t GachaPriceConfiguration::RespinCost(int32_t paymentCounter) const {
  const int64_t product = int64_t{paymentCounter} * int64_t{priceBase};
  // With priceBase 10, maxBase 80 and priceMod 1.5, a counter of 2 gives 40, while 5 gives 85,
  // capped to 80.
  const float raised = priceMod * static_cast<float>(product) + static_cast<float>(priceBase);
  const float cost = std::floor(raised);
  // Bounds are tested before the cast, because converting an out-of-range float is undefined.
  if (!(cost < static_cast<float>(maxBase))) return maxBase;  // also for a NaN
  if (cost <= static_cast<float>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(cost);
}

}  // namespace zq::Server
