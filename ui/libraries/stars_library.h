// StarsLibrary: the star sprites of a card's star row (empty, filled and glowing per rarity) and
// their sizes per card size. Read from JSON ({"emptyStar": "units/star_empty.svg",
// "bronzeStar": ..., "bigSize": [64, 64], "bigGlowSize": [84, 84], ...}).
//
// A rarity or size outside the tables gives the empty sprite or the zero vector.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/engine/units/unit_enums.h"
#include "ui/libraries/layout_view_size.h"
#include "ui/libraries/library_fields.h"

namespace zq {

class StarsLibrary {
 public:
  const engine::Sprite& GetEmpty() const { return emptyStar; }
  engine::Sprite GetStar(Rarity pRarity) const;
  engine::Sprite GetGlowStar(Rarity pRarity) const;
  engine::Vector2 GetStarSize(ELayoutViewSize pSize) const;
  engine::Vector2 GetGlowStarSize(ELayoutViewSize pSize) const;

  static std::optional<StarsLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<StarsLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<StarsLibrary>& f);

  engine::Sprite emptyStar;
  engine::Sprite bronzeStar;
  engine::Sprite silverStar;
  engine::Sprite goldStar;
  engine::Sprite glowBronzeStar;
  engine::Sprite glowSilverStar;
  engine::Sprite glowGoldStar;
  engine::Vector2 nanoSize;
  engine::Vector2 smallSize;
  engine::Vector2 mediumSize;
  engine::Vector2 bigSize;
  engine::Vector2 nanoGlowSize;
  engine::Vector2 smallGlowSize;
  engine::Vector2 mediumGlowSize;
  engine::Vector2 bigGlowSize;
};

}  // namespace zq
