/*
 * Tests isSharedEffect both when a gleam is asked for and when it is handed back, so that only
 * private gleams return to the pool.
 */
#include "ui/effects/gleam_effect_factory.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

std::shared_ptr<GleamEffect> GleamEffectFactory::GetGleamEffect(
    const std::shared_ptr<const GleamEffectConfiguration>& configuration) {
  if (configuration && configuration->isSharedEffect) {
    if (auto it = _sharedEffects.find(configuration.get()); it != _sharedEffects.end()) {
      return it->second.gleam;
    }
    auto gleam = ObjectPool::Get<GleamEffect>();
    gleam->Setup(configuration);
    _sharedEffects[configuration.get()] = {configuration, gleam};
    return gleam;
  }
  // A null configuration also ends up here: its gleam stays uninitialised, and SetEnable does
  // nothing on it.
  auto gleam = ObjectPool::Get<GleamEffect>();
  gleam->Setup(configuration);
  return gleam;
}

void GleamEffectFactory::RecycleGleam(const std::shared_ptr<GleamEffect>& gleam) {
  if (!gleam) return;
  const GleamEffectConfiguration* configuration = gleam->Configuration();
  // Other calls to action may still follow a shared gleam, so it is left alone. The test comes
  // before recycling, which resets the gleam's configuration.
  if (configuration != nullptr && configuration->isSharedEffect) return;
  gleam->ForceRecycle();
}

void GleamEffectFactory::Clear() {
  // Holders keep their gleam through their own shared_ptr; the next request makes a new one.
  _sharedEffects.clear();
}

void GleamEffectFactory::RegisterBuilder() {
  UniqueInstanceLocator::RegisterClassBuilder<IGleamEffectFactory>(
      [] { return std::make_shared<GleamEffectFactory>(); });
}

std::shared_ptr<IGleamEffectFactory> GleamEffectFactory::Get() {
  if (!UniqueInstanceLocator::HasBuilder<IGleamEffectFactory>()) RegisterBuilder();
  return UniqueInstanceLocator::GetRegisteredClass<IGleamEffectFactory>();
}

}  // namespace zq
