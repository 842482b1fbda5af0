/*
 * Rebuilds the engine's list of touch layers in the order a library names them, whenever the
 * engine's sort event is raised while this component is enabled.
 */
#include "ui/input/touch_input_layers_manager.h"

#include <map>
#include <memory>

#include "frame/logging/logger_util.h"
#include "platform/engine/ui/touch_layers.h"

namespace zq {

bool TouchInputLayersManager::OrderLayers(const std::vector<std::string>& layerNames) {
  // Holds the layers alive through the removal below, and reveals a name clash before anything is
  // removed.
  std::map<std::string, std::shared_ptr<engine::TouchLayer>> byName;
  for (const auto& layer : engine::TouchLayers::Layers()) {
    if (!byName.emplace(layer->Name(), layer).second) {
      LoggerUtil::LogError(LoggerTags::Default,
                           "Two touch layers are named \"{0}\": their order is left as it is",
                           layer->Name());
      return false;
    }
  }
  // From here on, a layer that `layerNames` leaves out is not added back.
  engine::TouchLayers::RemoveAllLayers();
  int32_t index = 0;
  for (const std::string& name : layerNames) {
    auto it = byName.find(name);
    // A skipped name uses up no index: "Popups", "X", "UI" without a layer "X" gives 0 and 1.
    if (it == byName.end() || !it->second) continue;
    engine::TouchLayers::AddLayer(it->second, index++);
    // A name listed twice places its layer once.
    it->second = nullptr;
  }
  return true;
}

void TouchInputLayersManager::OnEnable() {
  engine::TouchLayers::OnSortLayers.Add(this, &TouchInputLayersManager::OnSortLayers_);
}

void TouchInputLayersManager::OnDisable() {
  engine::TouchLayers::OnSortLayers.Remove(this, &TouchInputLayersManager::OnSortLayers_);
}

void TouchInputLayersManager::OnSortLayers_() {
  if (library_) OrderLayers(library_->LayerNames());
}

}  // namespace zq
