// UC_ShowCurrencyParticles: flies one currency icon from `origin` to the header counter of
// `target` through the scene's ICurrencyGainIcons, then runs the callback (once) and goes back to
// the pool 0.1 s later. A target of Unknown, or a scene without gain icons (logged), runs the
// callback at once: the balance still changes, only the flight is missing.
#pragma once

#include <functional>

#include "economy/currencies/e_particle_attractor_target.h"
#include "frame/pool/poolable_class.h"
#include "platform/engine/math.h"

namespace zq {

class UC_ShowCurrencyParticles final : public PoolableClass {
 public:
  void Show(const engine::Vector3& origin, EParticleAttractorTarget target,
            std::function<void()> callback);

 private:
  void End();
  void OnRecycled() override { callback_ = nullptr; }

  std::function<void()> callback_;
};

}  // namespace zq
