// The seasonal snow of the home screen. ChristmasParticlesInstantiator, when it first wakes,
// loads the "SnowFX" template from the "ui" bundle and puts one pooled ChristmasParticles
// instance under its own object; the instances go back to the pool when it is destroyed. A
// template that cannot be loaded is a fatal error (the restart popup).
#pragma once

#include <memory>

#include "frame/pool/poolable_component.h"
#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace zq {

class ChristmasParticles : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<ChristmasParticles>&) {}
};

class ChristmasParticlesInstantiator : public engine::Component {
 public:
  static constexpr const char* kBundle = "ui";
  static constexpr const char* kTemplate = "SnowFX";
  static void DescribeFields(engine::FieldList<ChristmasParticlesInstantiator>&) {}

  const std::shared_ptr<PrefabPoolHelper<ChristmasParticles>>& Pool() const {
    return _particlesPool;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<PrefabPoolHelper<ChristmasParticles>> _particlesPool;
  // Keeps the loaded template alive while instances are made from it.
  std::shared_ptr<ChristmasParticles> template_;
};

}  // namespace zq
