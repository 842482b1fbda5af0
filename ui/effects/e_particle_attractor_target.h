// EParticleAttractorTarget: the kind of header counter a flying currency icon lands on.
#pragma once

#include <cstdint>

namespace zq {

enum class EParticleAttractorTarget : int32_t {
  Unknown = -1,
  CREDITS = 0,
  ENERGY = 1,
  HARD_CURRENCY = 2
};

}  // namespace zq
