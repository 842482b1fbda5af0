// CommonButtonLibrary: the configuration asset that holds the one press-feedback look every
// CommonButton uses. Read from JSON ({"buttonClickEffectConfiguration": {"effectType": 1, ...}});
// absent keys keep the defaults. Default() is the look buttons fall back to without an asset.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/buttons/button_click_effect_configuration.h"

namespace zq {

class CommonButtonLibrary {
 public:
  const zq::ButtonClickEffectConfiguration& ButtonClickEffectConfiguration() const {
    return buttonClickEffectConfiguration;
  }

  static std::optional<CommonButtonLibrary> FromJson(std::string_view text, std::string* error);
  static std::shared_ptr<const CommonButtonLibrary> Default();

  zq::ButtonClickEffectConfiguration buttonClickEffectConfiguration;
};

}  // namespace zq
