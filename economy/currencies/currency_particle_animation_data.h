// CurrencyParticleAnimationData: what one gain animation needs, the amount won and where on
// screen its icon starts.
#pragma once

#include "platform/engine/math.h"
#include "records/shared_values.h"

namespace zq {

struct CurrencyParticleAnimationData {
  Server::Currency Currency;
  engine::Vector3 Origin{};
};

}  // namespace zq
