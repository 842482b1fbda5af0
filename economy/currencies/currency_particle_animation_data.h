// CurrencyParticleAnimationData: what one gain animation needs, the amount won and where on
// screen its icon starts.
#pragma once

#include "backend/records/shared_values.h"
#include "platform/engine/math.h"

namespace zq {

struct CurrencyParticleAnimationData {
  Server::Currency Currency;
  engine::Vector3 Origin{};
};

}  // namespace zq
