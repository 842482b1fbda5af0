/*
 * Holds the process-wide layer list in a function-local static, built on first use, and edits it
 * by position or by pointer.
 */
#include "platform/engine/ui/touch_layers.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::shared_ptr<TouchLayer>>& List() {
  static std::vector<std::shared_ptr<TouchLayer>> layers;
  return layers;
}

}  // namespace

const std::vector<std::shared_ptr<TouchLayer>>& TouchLayers::Layers() {
  return List();
}

void TouchLayers::AddLayer(std::shared_ptr<TouchLayer> layer, int32_t index) {
  if (!layer) return;
  auto& list = List();
  // With two layers, index 1 inserts between them, while 2 or 5 appends.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    list.push_back(std::move(layer));
    return;
  }
  list.insert(list.begin() + index, std::move(layer));
}

void TouchLayers::RemoveLayer(const std::shared_ptr<TouchLayer>& layer) {
  // Compares pointers, so a different layer with the same name stays.
  std::erase(List(), layer);
}

void TouchLayers::RemoveAllLayers() {
  List().clear();
}

void TouchLayers::RequestSort() {
  if (!OnSortLayers.Empty()) OnSortLayers.Raise();
}

void TouchLayers::Reset() {
  List().clear();
  OnSortLayers.Clear();
}

}  // namespace engine
