/*
 * Answers star lookups by passing the matching group of fields to a shared selector: ByRarity for
 * the filled and glowing sprites, BySize for the two sets of sizes. The getters hold no logic of
 * their own, so a change in how a rarity is matched belongs in ByRarity.
 */
#include "ui/libraries/stars_library.h"

namespace zq {
namespace {

// The three sprites share one type, so callers must keep the order bronze, silver, gold; a swapped
// pair would still compile.
engine::Sprite ByRarity(Rarity rarity, const engine::Sprite& bronze, const engine::Sprite& silver,
                        const engine::Sprite& gold) {
  switch (rarity) {
    case Rarity::BRONZE:
      return bronze;
    case Rarity::SILVER:
      return silver;
    case Rarity::GOLD:
      return gold;
  }
  // Reached by a value outside the three cases, which is why the result is a value and not a
  // reference to a field.
  return {};
}

}  // namespace

engine::Sprite StarsLibrary::GetStar(Rarity pRarity) const {
  return ByRarity(pRarity, bronzeStar, silverStar, goldStar);
}

engine::Sprite StarsLibrary::GetGlowStar(Rarity pRarity) const {
  return ByRarity(pRarity, glowBronzeStar, glowSilverStar, glowGoldStar);
}

engine::Vector2 StarsLibrary::GetStarSize(ELayoutViewSize pSize) const {
  return BySize(pSize, nanoSize, smallSize, mediumSize, bigSize);
}

engine::Vector2 StarsLibrary::GetGlowStarSize(ELayoutViewSize pSize) const {
  return BySize(pSize, nanoGlowSize, smallGlowSize, mediumGlowSize, bigGlowSize);
}

// These strings are the JSON keys, so a changed string must be changed in the asset too.
void StarsLibrary::DescribeLibraryFields(LibraryFieldList<StarsLibrary>& f) {
  f.Add("emptyStar", &StarsLibrary::emptyStar)
      .Add("bronzeStar", &StarsLibrary::bronzeStar)
      .Add("silverStar", &StarsLibrary::silverStar)
      .Add("goldStar", &StarsLibrary::goldStar)
      .Add("glowBronzeStar", &StarsLibrary::glowBronzeStar)
      .Add("glowSilverStar", &StarsLibrary::glowSilverStar)
      .Add("glowGoldStar", &StarsLibrary::glowGoldStar)
      .Add("nanoSize", &StarsLibrary::nanoSize)
      .Add("smallSize", &StarsLibrary::smallSize)
      .Add("mediumSize", &StarsLibrary::mediumSize)
      .Add("bigSize", &StarsLibrary::bigSize)
      .Add("nanoGlowSize", &StarsLibrary::nanoGlowSize)
      .Add("smallGlowSize", &StarsLibrary::smallGlowSize)
      .Add("mediumGlowSize", &StarsLibrary::mediumGlowSize)
      .Add("bigGlowSize", &StarsLibrary::bigGlowSize);
}

}  // namespace zq
