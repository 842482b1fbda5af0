// ICurrencyGainIcons: the flying currency icon of the gain animations, as the home and match
// scenes provide it (the "FX_CurrencyGain" template of the "shop" bundle played on the
// GENERIC_POPUP layer towards the scene's counter marker). Fly shows the icon of `currencyCode`
// from `origin` to the counter of `target` and runs `onArrived` once, when it gets there.
#pragma once

#include <functional>
#include <string>

#include "economy/currencies/e_particle_attractor_target.h"
#include "platform/engine/math.h"

namespace zq {

class ICurrencyGainIcons {
 public:
  virtual ~ICurrencyGainIcons() = default;
  virtual void Fly(const engine::Vector3& origin, EParticleAttractorTarget target,
                   const std::string& currencyCode, std::function<void()> onArrived) = 0;
};

}  // namespace zq
