#pragma once

// The popup layer of a screen test: a 1080 x 1920 canvas holding the upper-panel and
// generic-popup layers, handed to the UI layers manager (registered here), so presenters shown
// through the UI manager find their layer as in the client.

#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/presenters/e_layers.h"

namespace zq::testing {

inline void MakePopupLayers() {
  engine::RectTransform* layer = engine::CreateUiObject("PopupLayer");
  layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
  std::vector<UILayersSetter*> setters;
  for (ELayers kind : {ELayers::UPPER_PANEL, ELayers::GENERIC_POPUP}) {
    engine::RectTransform* child = engine::CreateUiObject(
        kind == ELayers::GENERIC_POPUP ? "GenericPopups" : "UpperPanels", &layer->GetGameObject());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    auto* setter = child->GetGameObject().AddComponent<UILayersSetter>();
    setter->layer = kind;
    setters.push_back(setter);
  }
  UiLayersManager::RegisterBuilder();
  UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>()->SetUiLayers(setters);
}

}  // namespace zq::testing
