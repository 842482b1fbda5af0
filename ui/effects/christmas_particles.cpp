/*
 * Loads the snow template, registers it with a prefab pool and places one instance, then undoes
 * these steps in reverse when the component is destroyed.
 */
#include "ui/effects/christmas_particles.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/errors/zq_error.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "ui/manager/general_utils.h"

namespace zq {

void ChristmasParticlesInstantiator::Awake() {
  // The callbacks hold a checked reference instead of a bare `this`, so a component that is gone
  // by then is skipped.
  engine::Ref<ChristmasParticlesInstantiator> self = this;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<ChristmasParticles>(kBundle, kTemplate, LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<ChristmasParticles>& snow) {
        if (!self || !snow) return;
        self->template_ = snow;
        self->_particlesPool = ObjectPool::Get<PrefabPoolHelper<ChristmasParticles>>();
        // The pool is given a plain pointer, so template_ has to own the template already.
        self->_particlesPool->RegisterPrefab(snow.get());
        self->_particlesPool->GetNewInstance(&self->GetGameObject());
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void ChristmasParticlesInstantiator::OnDestroy() {
  if (_particlesPool) {
    // Instances go back before their pool is recycled, and the template is released last.
    _particlesPool->RecycleAllInstances();
    _particlesPool->ForceRecycle();
    _particlesPool.reset();
  }
  template_.reset();
}

}  // namespace zq
