// EParticleAttractorTarget: the header counter a gain icon flies to, and the one table of which
// currency has a counter ("CR" credits, "HC" hard currency, "EN" energy; every other code none).
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class EParticleAttractorTarget : int32_t {
  Unknown = -1,
  CREDITS = 0,
  ENERGY = 1,
  HARD_CURRENCY = 2,
};

class CurrencyAttractorTable {
 public:
  // The counter of a currency code; Unknown when it has none.
  static EParticleAttractorTarget TargetOf(const std::string& currencyCode);
  // The code an icon flying to `target` shows; empty for Unknown.
  static std::string CodeOf(EParticleAttractorTarget target);
};

}  // namespace zq
