// CurrencyAttractorTable: the one table of which currency has a header counter, the
// EParticleAttractorTarget a gain icon flies to ("CR" credits, "HC" hard currency, "EN" energy;
// every other code none).
#pragma once

#include <cstdint>
#include <string>

#include "ui/effects/e_particle_attractor_target.h"

namespace zq {

class CurrencyAttractorTable {
 public:
  // The counter of a currency code; Unknown when it has none.
  static EParticleAttractorTarget TargetOf(const std::string& currencyCode);
  // The code an icon flying to `target` shows; empty for Unknown.
  static std::string CodeOf(EParticleAttractorTarget target);
};

}  // namespace zq
