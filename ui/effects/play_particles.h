// PlayParticles: plays a burst made of several particle systems at once (each with the
// systems below it).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/particle_system.h"

namespace zq {

class PlayParticles : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<PlayParticles>& f) {
    f.Add("_particleSystems", &PlayParticles::_particleSystems);
  }

  void Play() {
    for (const engine::Ref<engine::ParticleSystem>& ref : _particleSystems) {
      if (engine::ParticleSystem* system = ref.Get()) system->Play(true);
    }
  }

  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};

}  // namespace zq
