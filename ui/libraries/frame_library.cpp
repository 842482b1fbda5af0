/*
 * Chooses a card's frame art, text colour, sizes and glow from its rarities. Frames, portrait
 * masks and stat backgrounds depend on a frame and a metal, and all three go through ByPair, so
 * the same pair picks matching parts. Sizes and the stat rectangle depend on the frame alone, and
 * glows have a table of their own. A rarity outside bronze, silver and gold logs nothing here and
 * gives a default value. The members are filled from JSON through the list at the end.
 */
#include "ui/libraries/frame_library.h"

namespace zq {
namespace {

// The value of `frame` + `metal` among the six pairs whose metal is at least the frame. A metal
// below its frame (a card no upgrade makes, but one a server record can carry) is drawn as the
// frame's own metal, so the card keeps a frame instead of showing blank.
template <class T>
const T* ByPair(Rarity frame, Rarity metal, const T& bb, const T& bs, const T& bg, const T& ss,
                const T& sg, const T& gg) {
  using R = Rarity;
  // Limits the raising below to real rarities. Without it, an unknown metal with a number lower
  // than the frame's would be drawn as the frame's own metal instead of giving null.
  const auto known = [](Rarity r) { return r == R::BRONZE || r == R::SILVER || r == R::GOLD; };
  // The comparison relies on the enumerators' numbers rising from bronze through silver to gold. A
  // gold frame with bronze metal becomes gold with gold and ends at gg; a bronze frame with gold
  // metal is left alone and ends at bg.
  if (known(frame) && known(metal) && static_cast<int>(metal) < static_cast<int>(frame)) {
    metal = frame;
  }
  // In the parameter names the first letter is the frame and the second the metal, so bs is a
  // bronze frame with silver metal.
  if (frame == R::BRONZE) {
    if (metal == R::BRONZE) return &bb;
    if (metal == R::SILVER) return &bs;
    if (metal == R::GOLD) return &bg;
  } else if (frame == R::SILVER) {
    // Bronze needs no branch here, because a bronze metal on a silver frame has already been
    // raised to silver.
    if (metal == R::SILVER) return &ss;
    if (metal == R::GOLD) return &sg;
  } else if (frame == R::GOLD) {
    if (metal == R::GOLD) return &gg;
  }
  // Reached when the frame or the metal is not one of the three rarities.
  return nullptr;
}

// Turns ByPair's null into an empty sprite and otherwise returns a copy, so callers get a value
// and not a pointer into the library.
engine::Sprite Or(const engine::Sprite* sprite) {
  return sprite ? *sprite : engine::Sprite{};
}

}  // namespace

// Takes the metal, not the frame, so a bronze card with gold metal gets the gold text colour.
engine::Color FrameLibrary::GetColor(Rarity pMetal) const {
  switch (pMetal) {
    case Rarity::BRONZE:
      return bronzeTextColor;
    case Rarity::SILVER:
      return silverTextColor;
    case Rarity::GOLD:
      return goldTextColor;
  }
  // A number outside the enumerators matches no case and lands here; white keeps such a card's
  // text in a defined colour.
  return engine::Color::White();
}

engine::Sprite FrameLibrary::GetFrame(Rarity pFrame, Rarity pMetal) const {
  // The six sprites are passed by position and share one type, so a swapped pair would compile and
  // show the wrong art. A silver frame with bronze metal gives frameSilverSilver.
  return Or(ByPair(pFrame, pMetal, frameBronzeBronze, frameBronzeSilver, frameBronzeGold,
                   frameSilverSilver, frameSilverGold, frameGoldGold));
}

engine::Sprite FrameLibrary::GetFramePortraitMask(Rarity pFrame, Rarity pMetal) const {
  // Uses the same order of pairs as GetFrame; the two must stay in step or a portrait would be
  // masked for another frame.
  return Or(ByPair(pFrame, pMetal, portraitMaskBronzeBronze, portraitMaskBronzeSilver,
                   portraitMaskBronzeGold, portraitMaskSilverSilver, portraitMaskSilverGold,
                   portraitMaskGoldGold));
}

engine::Sprite FrameLibrary::GetStatBackground(Rarity pFrame, Rarity pMetal) const {
  // The art varies with the metal, while GetStatBackgroundRect places it by the frame alone, so
  // the backgrounds of one frame share a rectangle.
  return Or(ByPair(pFrame, pMetal, statsBronzeBronze, statsBronzeSilver, statsBronzeGold,
                   statsSilverSilver, statsSilverGold, statsGoldGold));
}

// The metal plays no part in the size: the bronze frame's three sprites share one set of sizes.
// BySize receives the four values in the order nano, small, medium, big, and as they have one type
// the compiler cannot catch a mix-up.
engine::Vector2 FrameLibrary::GetFrameSize(Rarity pFrame, ELayoutViewSize pSize) const {
  switch (pFrame) {
    case Rarity::BRONZE:
      return BySize(pSize, bronzeFrameSizeNano, bronzeFrameSizeSmall, bronzeFrameSizeMedium,
                    bronzeFrameSizeBig);
    case Rarity::SILVER:
      return BySize(pSize, silverFrameSizeNano, silverFrameSizeSmall, silverFrameSizeMedium,
                    silverFrameSizeBig);
    case Rarity::GOLD:
      return BySize(pSize, goldFrameSizeNano, goldFrameSizeSmall, goldFrameSizeMedium,
                    goldFrameSizeBig);
  }
  // An unknown rarity gets a default vector, without a log line.
  return {};
}

// The glow has its own sizes, not ones computed from GetFrameSize, so a change to a frame's size
// in the asset needs a matching change to its glow size.
engine::Vector2 FrameLibrary::GetGlowFrameSize(Rarity pFrame, ELayoutViewSize pSize) const {
  switch (pFrame) {
    case Rarity::BRONZE:
      return BySize(pSize, bronzeGlowFrameSizeNano, bronzeGlowFrameSizeSmall,
                    bronzeGlowFrameSizeMedium, bronzeGlowFrameSizeBig);
    case Rarity::SILVER:
      return BySize(pSize, silverGlowFrameSizeNano, silverGlowFrameSizeSmall,
                    silverGlowFrameSizeMedium, silverGlowFrameSizeBig);
    case Rarity::GOLD:
      return BySize(pSize, goldGlowFrameSizeNano, goldGlowFrameSizeSmall, goldGlowFrameSizeMedium,
                    goldGlowFrameSizeBig);
  }
  return {};
}

// Like the glow, the mask is sized separately from the frame. All the metals of a frame share
// these values, although GetFramePortraitMask may return a different sprite for each.
engine::Vector2 FrameLibrary::GetFramePortraitMaskSize(Rarity pFrame, ELayoutViewSize pSize) const {
  switch (pFrame) {
    case Rarity::BRONZE:
      return BySize(pSize, bronzePortraitMaskSizeNano, bronzePortraitMaskSizeSmall,
                    bronzePortraitMaskSizeMedium, bronzePortraitMaskSizeBig);
    case Rarity::SILVER:
      return BySize(pSize, silverPortraitMaskSizeNano, silverPortraitMaskSizeSmall,
                    silverPortraitMaskSizeMedium, silverPortraitMaskSizeBig);
    case Rarity::GOLD:
      return BySize(pSize, goldPortraitMaskSizeNano, goldPortraitMaskSizeSmall,
                    goldPortraitMaskSizeMedium, goldPortraitMaskSizeBig);
  }
  return {};
}

// The rectangles are stored in a form of their own that the JSON reader fills, and are converted
// on each call.
engine::Rect FrameLibrary::GetStatBackgroundRect(Rarity pFrame) const {
  switch (pFrame) {
    case Rarity::BRONZE:
      return statsBgBronzeRect.ToRect();
    case Rarity::SILVER:
      return statsBgSilverRect.ToRect();
    case Rarity::GOLD:
      return statsBgGoldRect.ToRect();
  }
  return {};
}

// Does not go through ByPair, because a glow colour may rank below its frame: a silver frame with
// bronze gives glowSilverBronze, where ByPair would have raised the bronze to silver.
engine::Sprite FrameLibrary::GetGlowFrame(Rarity pFrame, Rarity pColor) const {
  using R = Rarity;
  if (pFrame == R::BRONZE) {
    if (pColor == R::BRONZE) return glowBronzeBronze;
    if (pColor == R::SILVER) return glowBronzeSilver;
    if (pColor == R::GOLD) return glowBronzeGold;
  } else if (pFrame == R::SILVER) {
    if (pColor == R::BRONZE) return glowSilverBronze;
    if (pColor == R::SILVER) return glowSilverSilver;
    if (pColor == R::GOLD) return glowSilverGold;
  } else if (pFrame == R::GOLD) {
    // Gold frames have glows for bronze and gold only; silver matches neither line and gives the
    // empty sprite.
    if (pColor == R::BRONZE) return glowGoldBronze;
    if (pColor == R::GOLD) return glowGoldGold;
  }
  return {};
}

// The green glow has one sprite per frame and no second rarity to choose by.
engine::Sprite FrameLibrary::GetGreenGlowFrame(Rarity pFrame) const {
  switch (pFrame) {
    case Rarity::BRONZE:
      return glowGreenBronze;
    case Rarity::SILVER:
      return glowGreenSilver;
    case Rarity::GOLD:
      return glowGreenGold;
  }
  return {};
}

void FrameLibrary::DescribeLibraryFields(LibraryFieldList<FrameLibrary>& f) {
  // Each string is the JSON key of the member beside it. A new sprite, size or rectangle needs a
  // line here as well as its member and its place in a getter; without the line it keeps its
  // default whatever the asset says.
  f.Add("bronzeTextColor", &FrameLibrary::bronzeTextColor)
      .Add("frameBronzeBronze", &FrameLibrary::frameBronzeBronze)
      .Add("frameBronzeSilver", &FrameLibrary::frameBronzeSilver)
      .Add("frameBronzeGold", &FrameLibrary::frameBronzeGold)
      .Add("bronzeFrameSizeNano", &FrameLibrary::bronzeFrameSizeNano)
      .Add("bronzeFrameSizeSmall", &FrameLibrary::bronzeFrameSizeSmall)
      .Add("bronzeFrameSizeMedium", &FrameLibrary::bronzeFrameSizeMedium)
      .Add("bronzeFrameSizeBig", &FrameLibrary::bronzeFrameSizeBig)
      .Add("silverTextColor", &FrameLibrary::silverTextColor)
      .Add("frameSilverSilver", &FrameLibrary::frameSilverSilver)
      .Add("frameSilverGold", &FrameLibrary::frameSilverGold)
      .Add("silverFrameSizeNano", &FrameLibrary::silverFrameSizeNano)
      .Add("silverFrameSizeSmall", &FrameLibrary::silverFrameSizeSmall)
      .Add("silverFrameSizeMedium", &FrameLibrary::silverFrameSizeMedium)
      .Add("silverFrameSizeBig", &FrameLibrary::silverFrameSizeBig)
      .Add("goldTextColor", &FrameLibrary::goldTextColor)
      .Add("frameGoldGold", &FrameLibrary::frameGoldGold)
      .Add("goldFrameSizeNano", &FrameLibrary::goldFrameSizeNano)
      .Add("goldFrameSizeSmall", &FrameLibrary::goldFrameSizeSmall)
      .Add("goldFrameSizeMedium", &FrameLibrary::goldFrameSizeMedium)
      .Add("goldFrameSizeBig", &FrameLibrary::goldFrameSizeBig)
      .Add("glowBronzeBronze", &FrameLibrary::glowBronzeBronze)
      .Add("glowBronzeSilver", &FrameLibrary::glowBronzeSilver)
      .Add("glowBronzeGold", &FrameLibrary::glowBronzeGold)
      .Add("bronzeGlowFrameSizeNano", &FrameLibrary::bronzeGlowFrameSizeNano)
      .Add("bronzeGlowFrameSizeSmall", &FrameLibrary::bronzeGlowFrameSizeSmall)
      .Add("bronzeGlowFrameSizeMedium", &FrameLibrary::bronzeGlowFrameSizeMedium)
      .Add("bronzeGlowFrameSizeBig", &FrameLibrary::bronzeGlowFrameSizeBig)
      .Add("glowSilverBronze", &FrameLibrary::glowSilverBronze)
      .Add("glowSilverSilver", &FrameLibrary::glowSilverSilver)
      .Add("glowSilverGold", &FrameLibrary::glowSilverGold)
      .Add("silverGlowFrameSizeNano", &FrameLibrary::silverGlowFrameSizeNano)
      .Add("silverGlowFrameSizeSmall", &FrameLibrary::silverGlowFrameSizeSmall)
      .Add("silverGlowFrameSizeMedium", &FrameLibrary::silverGlowFrameSizeMedium)
      .Add("silverGlowFrameSizeBig", &FrameLibrary::silverGlowFrameSizeBig)
      .Add("glowGoldBronze", &FrameLibrary::glowGoldBronze)
      .Add("glowGoldGold", &FrameLibrary::glowGoldGold)
      .Add("goldGlowFrameSizeNano", &FrameLibrary::goldGlowFrameSizeNano)
      .Add("goldGlowFrameSizeSmall", &FrameLibrary::goldGlowFrameSizeSmall)
      .Add("goldGlowFrameSizeMedium", &FrameLibrary::goldGlowFrameSizeMedium)
      .Add("goldGlowFrameSizeBig", &FrameLibrary::goldGlowFrameSizeBig)
      .Add("portraitMaskBronzeBronze", &FrameLibrary::portraitMaskBronzeBronze)
      .Add("portraitMaskBronzeSilver", &FrameLibrary::portraitMaskBronzeSilver)
      .Add("portraitMaskBronzeGold", &FrameLibrary::portraitMaskBronzeGold)
      .Add("bronzePortraitMaskSizeNano", &FrameLibrary::bronzePortraitMaskSizeNano)
      .Add("bronzePortraitMaskSizeSmall", &FrameLibrary::bronzePortraitMaskSizeSmall)
      .Add("bronzePortraitMaskSizeMedium", &FrameLibrary::bronzePortraitMaskSizeMedium)
      .Add("bronzePortraitMaskSizeBig", &FrameLibrary::bronzePortraitMaskSizeBig)
      .Add("portraitMaskSilverSilver", &FrameLibrary::portraitMaskSilverSilver)
      .Add("portraitMaskSilverGold", &FrameLibrary::portraitMaskSilverGold)
      .Add("silverPortraitMaskSizeNano", &FrameLibrary::silverPortraitMaskSizeNano)
      .Add("silverPortraitMaskSizeSmall", &FrameLibrary::silverPortraitMaskSizeSmall)
      .Add("silverPortraitMaskSizeMedium", &FrameLibrary::silverPortraitMaskSizeMedium)
      .Add("silverPortraitMaskSizeBig", &FrameLibrary::silverPortraitMaskSizeBig)
      .Add("portraitMaskGoldGold", &FrameLibrary::portraitMaskGoldGold)
      .Add("goldPortraitMaskSizeNano", &FrameLibrary::goldPortraitMaskSizeNano)
      .Add("goldPortraitMaskSizeSmall", &FrameLibrary::goldPortraitMaskSizeSmall)
      .Add("goldPortraitMaskSizeMedium", &FrameLibrary::goldPortraitMaskSizeMedium)
      .Add("goldPortraitMaskSizeBig", &FrameLibrary::goldPortraitMaskSizeBig)
      .Add("glowGreenBronze", &FrameLibrary::glowGreenBronze)
      .Add("glowGreenSilver", &FrameLibrary::glowGreenSilver)
      .Add("glowGreenGold", &FrameLibrary::glowGreenGold)
      .Add("statsBronzeBronze", &FrameLibrary::statsBronzeBronze)
      .Add("statsBronzeSilver", &FrameLibrary::statsBronzeSilver)
      .Add("statsBronzeGold", &FrameLibrary::statsBronzeGold)
      .Add("statsBgBronzeRect", &FrameLibrary::statsBgBronzeRect)
      .Add("statsSilverSilver", &FrameLibrary::statsSilverSilver)
      .Add("statsSilverGold", &FrameLibrary::statsSilverGold)
      .Add("statsBgSilverRect", &FrameLibrary::statsBgSilverRect)
      .Add("statsGoldGold", &FrameLibrary::statsGoldGold)
      .Add("statsBgGoldRect", &FrameLibrary::statsBgGoldRect);
}

}  // namespace zq
