// TouchInputLayersLibrary: the configuration asset that gives the wanted order of the touch
// package's input layers, first = the layer that sees a touch first. Read from JSON
// ({"layerNames": ["Popups", "UI", "World"]}); an absent key keeps the empty list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_error.h"

namespace zq {

class TouchInputLayersLibrary {
 public:
  const std::vector<std::string>& LayerNames() const { return layerNames; }

  static base::json::JsonResult<TouchInputLayersLibrary> FromJson(std::string_view text);
  // The same for the asset loader: nullopt with the reason.
  static std::optional<TouchInputLayersLibrary> FromJson(std::string_view text, std::string* error);

  std::vector<std::string> layerNames;

  BASE_JSON_FIELDS(TouchInputLayersLibrary, BASE_JSON_FIELD(layerNames))
};

}  // namespace zq
