/*
 * Builds a labelled one-line text of the price settings, the float in shortest round-trip form.
 */
#include "backend/records/gacha_records.h"

namespace zq::Server {

std::string GachaPriceConfiguration::ToString() const {
  return "PriceBase: " + std::to_string(priceBase) + ", MaxBase: " + std::to_string(maxBase) +
         ", PriceMod: " + internal::FormatFloat(priceMod);
}

}  // namespace zq::Server
