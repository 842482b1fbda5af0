// StatComparisionColor: the colour of a stat compared with its earlier value: normal when equal,
// better when higher, worse when lower (only the sign of the difference matters). Read from
// JSON ({"_normalImageColor": "#FFFFFF", "_betterImageColor": ..., "_worseImageColor": ...}).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

class StatComparisionColor {
 public:
  engine::Color GetComparisionColor(int32_t statDifference) const {
    if (statDifference == 0) return _normalImageColor;
    return statDifference > 0 ? _betterImageColor : _worseImageColor;
  }

  static std::optional<StatComparisionColor> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<StatComparisionColor>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<StatComparisionColor>& f) {
    f.Add("_normalImageColor", &StatComparisionColor::_normalImageColor)
        .Add("_betterImageColor", &StatComparisionColor::_betterImageColor)
        .Add("_worseImageColor", &StatComparisionColor::_worseImageColor);
  }

  engine::Color _normalImageColor = engine::Color::White();
  engine::Color _betterImageColor = engine::Color::White();
  engine::Color _worseImageColor = engine::Color::White();
};

}  // namespace zq
