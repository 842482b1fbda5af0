/*
 * Maps currency codes to header counters and back; the two methods mirror each other, so a new
 * counter needs an entry in both.
 */
#include "economy/currencies/e_particle_attractor_target.h"

namespace zq {

EParticleAttractorTarget CurrencyAttractorTable::TargetOf(const std::string& code) {
  if (code == "CR") return EParticleAttractorTarget::CREDITS;
  if (code == "HC") return EParticleAttractorTarget::HARD_CURRENCY;
  if (code == "EN") return EParticleAttractorTarget::ENERGY;
  return EParticleAttractorTarget::Unknown;
}

std::string CurrencyAttractorTable::CodeOf(EParticleAttractorTarget target) {
  // Without a default case, compilers can warn about an unhandled member; a value outside the enum
  // also ends at the empty string.
  switch (target) {
    case EParticleAttractorTarget::CREDITS:
      return "CR";
    case EParticleAttractorTarget::ENERGY:
      return "EN";
    case EParticleAttractorTarget::HARD_CURRENCY:
      return "HC";
    case EParticleAttractorTarget::Unknown:
      break;
  }
  return "";
}

}  // namespace zq
