#include "ui/manager/ui_layers_manager.h"

#include <memory>

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"

namespace zq {

void UiLayersManager::SetUiLayers(const std::vector<UILayersSetter*>& pLayers) {
  layoutTransforms_.clear();
  for (UILayersSetter* setter : pLayers) {
    if (setter) layoutTransforms_[setter->layer] = &setter->GetGameObject();
  }
}

engine::GameObject* UiLayersManager::GetLayerTransform(ELayers layer) {
  auto it = layoutTransforms_.find(layer);
  if (it != layoutTransforms_.end() && it->second) return it->second.Get();
  LoggerUtil::LogError(LoggerTags::Navigation, "Couldn't find Layer :: {0}", ELayersName(layer));
  return nullptr;
}

void UiLayersManager::RegisterBuilder() {
  UniqueInstanceLocator::RegisterClassBuilder<IUiLayersManager>(
      [] { return std::make_shared<UiLayersManager>(); });
}

}  // namespace zq
