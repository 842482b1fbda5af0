// EnergyPopupColorsLibrary: the colours of the energy popup's texts (energy needed, no videos
// left). Read from JSON ({"_energyNeeded": "#FF4040", "_noVideosLeft": ...}).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

class EnergyPopupColorsLibrary {
 public:
  engine::Color EnergyNeeded() const { return _energyNeeded; }
  engine::Color NoVideosLeft() const { return _noVideosLeft; }

  static std::optional<EnergyPopupColorsLibrary> FromJson(std::string_view text,
                                                          std::string* error) {
    return ReadLibraryJson<EnergyPopupColorsLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<EnergyPopupColorsLibrary>& f) {
    f.Add("_energyNeeded", &EnergyPopupColorsLibrary::_energyNeeded)
        .Add("_noVideosLeft", &EnergyPopupColorsLibrary::_noVideosLeft);
  }

  engine::Color _energyNeeded = engine::Color::White();
  engine::Color _noVideosLeft = engine::Color::White();
};

}  // namespace zq
