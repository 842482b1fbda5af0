/*
 * Plays a currency icon flight and makes sure the arrival callback still runs when no flight can
 * start. Fly asks Template for the cached template, finds the popup layer, takes a pooled copy and
 * hands it the callback. The template and icon library are requested together, once, and their
 * answers fill fields that later flights read.
 */
#include "economy/currencies/currency_gain_icons.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/effects/particle_attractor.h"
#include "ui/libraries/currency_icon_library.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/e_layers.h"

namespace zq {

ParticleAttractor* CurrencyGainIcons::Template() {
  if (loadTried_) return template_.get();
  // Set before the loads, so a failed load is not tried again by later flights of this object.
  loadTried_ = true;
  // A bundle still to open answers later: the flights until then change their balance at once.
  std::weak_ptr<CurrencyGainIcons> weak = weak_from_this();
  // The weak pointer lets a late answer find this object gone and do nothing, instead of writing
  // to freed memory.
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<ParticleAttractor>(kBundle, kTemplate, LoadingAssetType::Synchronous)
      .OnSuccess([weak](const std::shared_ptr<ParticleAttractor>& loaded) {
        if (auto self = weak.lock()) self->template_ = loaded;
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default,
                             "The currency gain icon {0}/{1} did not load: {2}", kBundle, kTemplate,
                             error.ToString());
      });
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<CurrencyIconLibrary>("libraries", "CurrencyIconLibrary",
                                       LoadingAssetType::Synchronous)
      .OnSuccess([weak](const std::shared_ptr<CurrencyIconLibrary>& loaded) {
        if (auto self = weak.lock()) self->icons_ = loaded;
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "The currency icons did not load: {0}",
                             error.ToString());
      });
  return template_.get();
}

void CurrencyGainIcons::Fly(const engine::Vector3& origin, EParticleAttractorTarget target,
                            const std::string& currencyCode, std::function<void()> onArrived) {
  ParticleAttractor* icon = Template();
  engine::GameObject* layer = nullptr;
  // The layers manager is asked only when a UI manager exists in the scene; otherwise the layer
  // stays null and the flight is skipped below.
  if (UniqueInstanceLocator::PeekSceneComponent<UIManager>() != nullptr) {
    if (auto layers = UniqueInstanceLocator::Peek<IUiLayersManager>()) {
      layer = layers->GetLayerTransform(ELayers::GENERIC_POPUP);
    }
  }
  if (icon == nullptr || layer == nullptr) {
    // Only the missing layer is logged here, since a failed template load has already logged its
    // own error.
    if (icon != nullptr) {
      LoggerUtil::LogError(LoggerTags::Default, "No UI layer for the currency gain icon");
    }
    if (onArrived) onArrived();
    return;
  }
  auto* flying = ObjectPool::Get<ParticleAttractor>(*icon, layer, false);
  if (flying == nullptr) {
    if (onArrived) onArrived();
    return;
  }
  // A missing icon library does not stop the flight; the copy then keeps the settings it came
  // with.
  if (icons_) flying->_settings._currencyIcons = icons_;
  flying->Play(origin, currencyCode, target, std::move(onArrived));
}

}  // namespace zq
