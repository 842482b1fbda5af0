/*
 * Builds the layer containers of a scene made in code and keeps the lookup from layer to container
 * that presenters are placed by. CreateSceneUiLayers only makes and marks the objects;
 * GetLayerTransform finds them after SetUiLayers has been given their setters.
 */
#include "ui/manager/ui_layers_manager.h"

#include <memory>
#include <string>

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

namespace {
engine::RectTransform* Stretched(const std::string& name, engine::GameObject* parent) {
  engine::RectTransform* rect = engine::CreateUiObject(name, parent);
  rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With the anchors at the parent's corners, a zero size delta makes the rectangle exactly as
  // large as the parent.
  rect->SetSizeDelta({0.f, 0.f});
  return rect;
}
}  // namespace

engine::GameObject* CreateSceneUiLayers(engine::GameObject* parent, int32_t sortingOrder,
                                        const std::vector<ELayers>& layers) {
  engine::GameObject* root = &Stretched("UILayers", parent)->GetGameObject();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetReferenceResolution({1080.f, 1920.f});
  for (ELayers layer : layers) {
    engine::GameObject& container = Stretched(ELayersName(layer), root)->GetGameObject();
    container.AddComponent<UILayersSetter>()->layer = layer;
  }
  return root;
}

void UiLayersManager::SetUiLayers(const std::vector<UILayersSetter*>& pLayers) {
  // The map is replaced, not merged, so a layer the new scene lacks cannot resolve to the old
  // scene's container.
  layoutTransforms_.clear();
  for (UILayersSetter* setter : pLayers) {
    if (setter) layoutTransforms_[setter->layer] = &setter->GetGameObject();
  }
}

engine::GameObject* UiLayersManager::GetLayerTransform(ELayers layer) {
  auto it = layoutTransforms_.find(layer);
  // An entry whose container has been destroyed reads null and counts as missing.
  if (it != layoutTransforms_.end() && it->second) return it->second.Get();
  LoggerUtil::LogError(LoggerTags::Navigation, "Couldn't find Layer :: {0}", ELayersName(layer));
  return nullptr;
}

void UiLayersManager::RegisterBuilder() {
  UniqueInstanceLocator::RegisterClassBuilder<IUiLayersManager>(
      [] { return std::make_shared<UiLayersManager>(); });
}

}  // namespace zq
