// RouletteLibrary: the prize-wheel screen's settings: how long a spin lasts, how many full turns
// it makes before it stops, the easing of the stop and how long the winning slot is
// highlighted. Read from JSON ({"_spinSeconds": 4.0, "_fullTurns": 5, "_stopEase": "OutCubic",
// "_highlightSeconds": 0.6}); shipped as "RouletteDefaultLibrary" in bundle "libraries".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

class RouletteLibrary {
 public:
  static std::optional<RouletteLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<RouletteLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<RouletteLibrary>& f) {
    f.Add("_spinSeconds", &RouletteLibrary::_spinSeconds)
        .Add("_fullTurns", &RouletteLibrary::_fullTurns)
        .Add("_stopEase", &RouletteLibrary::_stopEase)
        .Add("_highlightSeconds", &RouletteLibrary::_highlightSeconds);
  }

  float _spinSeconds = 4.0f;
  int32_t _fullTurns = 5;
  std::string _stopEase = "OutCubic";
  float _highlightSeconds = 0.6f;
};

}  // namespace zq
