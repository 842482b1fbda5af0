/*
 * Reads the layer order from JSON; both overloads share one parse and differ in how they report
 * failure.
 */
#include "ui/input/touch_input_layers_library.h"

#include "base/json/text_reader.h"

#include <utility>

namespace zq {

base::json::JsonResult<TouchInputLayersLibrary> TouchInputLayersLibrary::FromJson(
    std::string_view text) {
  return base::json::ParseJsonText<TouchInputLayersLibrary>(text);
}

std::optional<TouchInputLayersLibrary> TouchInputLayersLibrary::FromJson(std::string_view text,
                                                                         std::string* error) {
  auto result = FromJson(text);
  if (!result) {
    // `error` may be null, and a successful parse leaves it untouched.
    if (error) *error = result.Error().ToString();
    return std::nullopt;
  }
  return std::move(*result);
}

}  // namespace zq
