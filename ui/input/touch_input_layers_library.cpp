#include "ui/input/touch_input_layers_library.h"

#include "base/json/text_reader.h"

namespace zq {

base::json::JsonResult<TouchInputLayersLibrary> TouchInputLayersLibrary::FromJson(
    std::string_view text) {
  return base::json::ParseJsonText<TouchInputLayersLibrary>(text);
}

}  // namespace zq
