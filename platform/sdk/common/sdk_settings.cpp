/*
 * Reads the settings from JSON text, given directly or taken from an engine resource; Load ends in
 * FromJson, so both routes parse alike.
 */
#include "platform/sdk/common/sdk_settings.h"

#include <string>

#include "base/json/text_reader.h"
#include "platform/engine/resources.h"

namespace sdk {

base::json::JsonResult<SdkSettings> SdkSettings::FromJson(std::string_view text) {
  return base::json::ParseJsonText<SdkSettings>(text);
}

base::json::JsonResult<SdkSettings> SdkSettings::Load() {
  auto asset = engine::Resources::Load<engine::TextAsset>(kResourcePath);
  // Must come before asset->Text(), which needs a loaded asset.
  if (!asset) {
    return base::json::JsonError{"", "no resource " + std::string(kResourcePath)};
  }
  return FromJson(asset->Text());
}

}  // namespace sdk
