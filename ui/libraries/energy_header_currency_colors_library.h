// EnergyHeaderCurrencyColorsLibrary: the colours of the header's energy amount, normal and above
// the maximum. Read from JSON ({"_defaultColor": "#FFFFFF", "_maxAmountExceededColor": ...}).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

// Holds two colours and leaves the choice between them to the caller: nothing here compares an
// amount with a maximum.
class EnergyHeaderCurrencyColorsLibrary {
 public:
  engine::Color DefaultColor() const { return _defaultColor; }
  engine::Color MaxExceededColor() const { return _maxAmountExceededColor; }

  static std::optional<EnergyHeaderCurrencyColorsLibrary> FromJson(std::string_view text,
                                                                   std::string* error) {
    return ReadLibraryJson<EnergyHeaderCurrencyColorsLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<EnergyHeaderCurrencyColorsLibrary>& f) {
    // These strings are the JSON keys, so renaming one stops existing assets from setting that
    // colour.
    f.Add("_defaultColor", &EnergyHeaderCurrencyColorsLibrary::_defaultColor)
        .Add("_maxAmountExceededColor",
             &EnergyHeaderCurrencyColorsLibrary::_maxAmountExceededColor);
  }

  // Both colours start white, so if the JSON sets neither, an amount above the maximum looks the
  // same as a normal one.
  engine::Color _defaultColor = engine::Color::White();
  engine::Color _maxAmountExceededColor = engine::Color::White();
};

}  // namespace zq
