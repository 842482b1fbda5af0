// TouchInputLayersManager: puts the touch package's input layers into a configured order
// (TouchInputLayersLibrary::LayerNames, first = highest priority). A component of the UI
// manager's scene object.
//
//   manager->OrderLayers(library.LayerNames());
//
// Layers whose names are not in the list leave the package; names without a layer are skipped.
// Two layers with one name are a set-up error: the order is refused with an error line and the
// package is left as it was (so no touch layer is lost), and OrderLayers returns false.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace zq {

class TouchInputLayersManager : public engine::Component {
 public:
  bool OrderLayers(const std::vector<std::string>& layerNames);
};

}  // namespace zq
