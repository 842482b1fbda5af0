// UnitStatStyleLibrary: how a stat or power number looks next to its earlier value: text style
// (colour and font material), arrow and left margin, by the sign of the difference only (0 the
// normal look, > 0 better, < 0 worse). Read from JSON ({"betterTextStyle": {"textColor":
// "#40FF40", "fontMaterial": "outline_green"}, "betterArrowSprite": ..., "normalLeftMargin": 24,
// ...}); the font material is named by its material asset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

class UnitStatStyleLibrary {
 public:
  struct StatStyle {
    engine::Color textColor = engine::Color::White();
    std::string fontMaterial;

    static void DescribeLibraryFields(LibraryFieldList<StatStyle>& f) {
      f.Add("textColor", &StatStyle::textColor).Add("fontMaterial", &StatStyle::fontMaterial);
    }
  };

  const StatStyle& GetTextStyle(int32_t d) const {
    return d == 0 ? normalTextStyle : (d > 0 ? betterTextStyle : worseTextStyle);
  }
  const StatStyle& GetPowerTextStyle(int32_t d) const {
    return d == 0 ? powerNormalTextStyle : (d > 0 ? powerBetterTextStyle : powerWorseTextStyle);
  }
  engine::Sprite GetArrow(int32_t d) const {
    if (d == 0) return {};
    return d > 0 ? betterArrowSprite : worseArrowSprite;
  }
  float GetTextMargin(int32_t d) const { return d == 0 ? normalLeftMargin : changedLeftMargin; }
  int32_t CurrentLevelFontSize() const { return currentLevelFontSize; }

  static std::optional<UnitStatStyleLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<UnitStatStyleLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<UnitStatStyleLibrary>& f) {
    f.Add("normalTextStyle", &UnitStatStyleLibrary::normalTextStyle)
        .Add("betterTextStyle", &UnitStatStyleLibrary::betterTextStyle)
        .Add("worseTextStyle", &UnitStatStyleLibrary::worseTextStyle)
        .Add("powerNormalTextStyle", &UnitStatStyleLibrary::powerNormalTextStyle)
        .Add("powerBetterTextStyle", &UnitStatStyleLibrary::powerBetterTextStyle)
        .Add("powerWorseTextStyle", &UnitStatStyleLibrary::powerWorseTextStyle)
        .Add("betterArrowSprite", &UnitStatStyleLibrary::betterArrowSprite)
        .Add("worseArrowSprite", &UnitStatStyleLibrary::worseArrowSprite)
        .Add("normalLeftMargin", &UnitStatStyleLibrary::normalLeftMargin)
        .Add("changedLeftMargin", &UnitStatStyleLibrary::changedLeftMargin)
        .Add("currentLevelFontSize", &UnitStatStyleLibrary::currentLevelFontSize);
  }

  StatStyle normalTextStyle;
  StatStyle betterTextStyle;
  StatStyle worseTextStyle;
  StatStyle powerNormalTextStyle;
  StatStyle powerBetterTextStyle;
  StatStyle powerWorseTextStyle;
  engine::Sprite betterArrowSprite;
  engine::Sprite worseArrowSprite;
  float normalLeftMargin = 24.0f;
  float changedLeftMargin = 48.0f;
  int32_t currentLevelFontSize = 48;
};

}  // namespace zq
