/*
 * Turns a currency number into its code through a table indexed by the enum value.
 */
#include "economy/currencies/currency_type.h"

#include <array>

namespace zq {

std::string CurrencyCode(CurrencyType type) {
  // The order must follow the enum: 3 gives "EN" and 16 gives "ADS", while -1 and 17 give an empty
  // string.
  static constexpr std::array<const char*, 17> kCodes = {"RM",  "CR",  "HC",  "EN",  "BAM", "BDM",
                                                         "BPM", "SAM", "SDM", "SPM", "GAM", "GDM",
                                                         "GPM", "AGC", "DGC", "PGC", "ADS"};
  const auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(kCodes.size())) return "";
  return kCodes[static_cast<size_t>(index)];
}

}  // namespace zq
