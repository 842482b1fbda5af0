// TouchInputLayersManager: puts the touch package's input layers into a configured order
// (TouchInputLayersLibrary::LayerNames, first = highest priority). A component of the UI
// manager's scene object.
//
//   manager->OrderLayers(library.LayerNames());
//
// Layers whose names are not in the list leave the package; names without a layer are skipped.
// Two layers with one name are a set-up error: the order is refused with an error line and the
// package is left as it was (so no touch layer is lost), and OrderLayers returns false.
//
// Given a library, the component follows the package while enabled: each time the package asks
// for its layers to be sorted (engine::TouchLayers::OnSortLayers), it orders them by the
// library's names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "platform/engine/component.h"
#include "ui/input/touch_input_layers_library.h"

namespace zq {

class TouchInputLayersManager : public engine::Component {
 public:
  bool OrderLayers(const std::vector<std::string>& layerNames);

  void SetLibrary(std::shared_ptr<const TouchInputLayersLibrary> library) {
    library_ = std::move(library);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSortLayers_();

  std::shared_ptr<const TouchInputLayersLibrary> library_;
};

}  // namespace zq
