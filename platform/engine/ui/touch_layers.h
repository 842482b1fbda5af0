// engine::TouchLayers: the touch package's ordered list of input layers, first = the layer
// that sees a touch first. Scenes add their layers; the game reorders them when the package
// asks for it (OnSortLayers, raised by RequestSort when layers come or go).
//
//   engine::TouchLayers::AddLayer(std::make_shared<engine::TouchLayer>("UI"));
//   engine::TouchLayers::OnSortLayers.Add([] { ... reorder ... });
//
// A layer is only its name here: the hit-testing belongs to the event system. One list per
// process, main thread only; Reset clears it (tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"

namespace engine {

class TouchLayer {
 public:
  explicit TouchLayer(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class TouchLayers {
 public:
  static const std::vector<std::shared_ptr<TouchLayer>>& Layers();
  // Inserts the layer at the index (clamped to the list), or at the end when index < 0.
  static void AddLayer(std::shared_ptr<TouchLayer> layer, int32_t index = -1);
  static void RemoveLayer(const std::shared_ptr<TouchLayer>& layer);
  static void RemoveAllLayers();

  // Raised by RequestSort: the package wants its layers put in order.
  static inline base::Event<void()> OnSortLayers;
  static void RequestSort();

  static void Reset();
};

}  // namespace engine
