// FrameLibrary: the graphics that make a unit card look like its rarities: the frame, glow,
// portrait mask and stat background sprites of each (frame rarity, metal) pair, their sizes per
// card size, the text colour per metal and the green glows. Read from JSON, one key per field
// ({"frameBronzeGold": "units/frame_bronze_gold.svg", "bronzeFrameSizeBig": [520, 720], ...}).
//
// Sprites exist only for pairs whose metal is at least the frame (a gold-framed card is always
// gold); a pair whose metal is below its frame takes the frame's own pair; sizes depend on the
// frame rarity and the card size only. No lookup fails: a pair, a rarity or a size outside the
// tables gives the empty sprite, white, the zero vector or the zero rectangle, and the card shows
// an empty image or a zero size.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/engine/units/unit_enums.h"
#include "platform/engine/ui/ui_types.h"
#include "ui/libraries/layout_view_size.h"
#include "ui/libraries/library_fields.h"

namespace zq {

// A rectangle as a library stores it (x, y of its corner, width, height).
struct LibraryRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  engine::Rect ToRect() const { return {x, y, width, height}; }
  static void DescribeLibraryFields(LibraryFieldList<LibraryRect>& f) {
    f.Add("x", &LibraryRect::x)
        .Add("y", &LibraryRect::y)
        .Add("width", &LibraryRect::width)
        .Add("height", &LibraryRect::height);
  }
};

class FrameLibrary {
 public:
  engine::Color GetColor(Rarity pMetal) const;
  engine::Sprite GetFrame(Rarity pFrame, Rarity pMetal) const;
  engine::Sprite GetFramePortraitMask(Rarity pFrame, Rarity pMetal) const;
  engine::Sprite GetStatBackground(Rarity pFrame, Rarity pMetal) const;
  engine::Vector2 GetFrameSize(Rarity pFrame, ELayoutViewSize pSize) const;
  engine::Vector2 GetGlowFrameSize(Rarity pFrame, ELayoutViewSize pSize) const;
  engine::Vector2 GetFramePortraitMaskSize(Rarity pFrame, ELayoutViewSize pSize) const;
  engine::Rect GetStatBackgroundRect(Rarity pFrame) const;
  // The glow sprite of a (frame rarity, glow colour) pair; the green glow of a frame rarity.
  engine::Sprite GetGlowFrame(Rarity pFrame, Rarity pColor) const;
  engine::Sprite GetGreenGlowFrame(Rarity pFrame) const;

  static std::optional<FrameLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<FrameLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<FrameLibrary>& f);

  engine::Color bronzeTextColor = engine::Color::White();
  engine::Sprite frameBronzeBronze;
  engine::Sprite frameBronzeSilver;
  engine::Sprite frameBronzeGold;
  engine::Vector2 bronzeFrameSizeNano;
  engine::Vector2 bronzeFrameSizeSmall;
  engine::Vector2 bronzeFrameSizeMedium;
  engine::Vector2 bronzeFrameSizeBig;
  engine::Color silverTextColor = engine::Color::White();
  engine::Sprite frameSilverSilver;
  engine::Sprite frameSilverGold;
  engine::Vector2 silverFrameSizeNano;
  engine::Vector2 silverFrameSizeSmall;
  engine::Vector2 silverFrameSizeMedium;
  engine::Vector2 silverFrameSizeBig;
  engine::Color goldTextColor = engine::Color::White();
  engine::Sprite frameGoldGold;
  engine::Vector2 goldFrameSizeNano;
  engine::Vector2 goldFrameSizeSmall;
  engine::Vector2 goldFrameSizeMedium;
  engine::Vector2 goldFrameSizeBig;
  engine::Sprite glowBronzeBronze;
  engine::Sprite glowBronzeSilver;
  engine::Sprite glowBronzeGold;
  engine::Vector2 bronzeGlowFrameSizeNano;
  engine::Vector2 bronzeGlowFrameSizeSmall;
  engine::Vector2 bronzeGlowFrameSizeMedium;
  engine::Vector2 bronzeGlowFrameSizeBig;
  engine::Sprite glowSilverBronze;
  engine::Sprite glowSilverSilver;
  engine::Sprite glowSilverGold;
  engine::Vector2 silverGlowFrameSizeNano;
  engine::Vector2 silverGlowFrameSizeSmall;
  engine::Vector2 silverGlowFrameSizeMedium;
  engine::Vector2 silverGlowFrameSizeBig;
  engine::Sprite glowGoldBronze;
  engine::Sprite glowGoldGold;
  engine::Vector2 goldGlowFrameSizeNano;
  engine::Vector2 goldGlowFrameSizeSmall;
  engine::Vector2 goldGlowFrameSizeMedium;
  engine::Vector2 goldGlowFrameSizeBig;
  engine::Sprite portraitMaskBronzeBronze;
  engine::Sprite portraitMaskBronzeSilver;
  engine::Sprite portraitMaskBronzeGold;
  engine::Vector2 bronzePortraitMaskSizeNano;
  engine::Vector2 bronzePortraitMaskSizeSmall;
  engine::Vector2 bronzePortraitMaskSizeMedium;
  engine::Vector2 bronzePortraitMaskSizeBig;
  engine::Sprite portraitMaskSilverSilver;
  engine::Sprite portraitMaskSilverGold;
  engine::Vector2 silverPortraitMaskSizeNano;
  engine::Vector2 silverPortraitMaskSizeSmall;
  engine::Vector2 silverPortraitMaskSizeMedium;
  engine::Vector2 silverPortraitMaskSizeBig;
  engine::Sprite portraitMaskGoldGold;
  engine::Vector2 goldPortraitMaskSizeNano;
  engine::Vector2 goldPortraitMaskSizeSmall;
  engine::Vector2 goldPortraitMaskSizeMedium;
  engine::Vector2 goldPortraitMaskSizeBig;
  engine::Sprite glowGreenBronze;
  engine::Sprite glowGreenSilver;
  engine::Sprite glowGreenGold;
  engine::Sprite statsBronzeBronze;
  engine::Sprite statsBronzeSilver;
  engine::Sprite statsBronzeGold;
  LibraryRect statsBgBronzeRect;
  engine::Sprite statsSilverSilver;
  engine::Sprite statsSilverGold;
  LibraryRect statsBgSilverRect;
  engine::Sprite statsGoldGold;
  LibraryRect statsBgGoldRect;
};

}  // namespace zq
