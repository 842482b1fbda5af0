// The unit card libraries: which stored value each lookup gives for a frame rarity, a metal and
// a card size, and the neutral value outside the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/libraries/frame_library.h"
#include "ui/libraries/stars_library.h"
#include "ui/libraries/unit_stat_icon_library.h"
#include "ui/libraries/unit_stat_style_library.h"

namespace zq {
namespace {

// Checks the card libraries by loading small assets whose values reveal which key they came from,
// then comparing what each lookup returns. The frame tests share a generated asset: sprite names
// repeat their key, and sizes carry the rarity and card size numbers, so a lookup that picks the
// wrong entry shows up as a wrong name or number. Casts to numbers outside the enums exercise the
// neutral answers. The stars and stat tests use short hand-written assets or set fields directly.
constexpr Rarity B = Rarity::BRONZE, S = Rarity::SILVER, G = Rarity::GOLD;

// Each sprite named after its field, each size (frame rarity number, card size number).
FrameLibrary NamedFrameLibrary() {
  std::string json = "{";
  const char* r[] = {"Bronze", "Silver", "Gold"};
  const char* s[] = {"Nano", "Small", "Medium", "Big"};
  // Matches the order of s to the enum's numbers, which run the other way: Nano is 3 and Big is 0.
  // The size test casts the enum to float and expects these numbers back.
  const int sizeNumber[] = {3, 2, 1, 0};
  for (int f = 0; f < 3; ++f) {
    // Starting at f leaves out metals below the frame, giving six pairs: three for Bronze, two for
    // Silver, one for Gold. The lookup has to supply the rest itself.
    for (int m = f; m < 3; ++m) {
      for (const char* kind : {"frame", "portraitMask", "stats"}) {
        const std::string key = std::string(kind) + r[f] + r[m];
        json += "\"" + key + "\": \"" + key + "\",";
      }
    }
    std::string lower = r[f];
    // Size and colour keys start in lower case, as in silverFrameSizeNano, while sprite keys carry
    // the capitalised name after their kind, as in frameSilverGold.
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    for (int i = 0; i < 4; ++i) {
      // The offset keeps the three kinds of size apart. For Silver and Small, f is 1 and i is 1,
      // so the frame size is [2, 2], the glow size [12, 2] and the mask size [22, 2].
      for (auto [kind, add] :
           {std::pair{"FrameSize", 0}, {"GlowFrameSize", 10}, {"PortraitMaskSize", 20}}) {
        json += "\"" + lower + kind + s[i] + "\": [" + std::to_string(f + 1 + add) + ", " +
                std::to_string(sizeNumber[i]) + "],";
      }
    }
    json += "\"statsBg" + std::string(r[f]) + "Rect\": {\"x\": " + std::to_string(f + 1) +
            ", \"y\": 2, \"width\": 30, \"height\": 40},";
    // Green carries the zero-based index, so Bronze gives 0, Silver 1 and Gold 2; the size test
    // expects the rarity number minus one.
    json += "\"" + lower + "TextColor\": [0, " + std::to_string(f) + ", 0],";
  }
  // Written last and without a comma, because the entries before it all end in one and JSON allows
  // none before the closing brace.
  json += "\"glowGreenGold\": \"glowGreenGold\"}";
  std::string error;
  auto library = FrameLibrary::FromJson(json, &error);
  EXPECT_TRUE(library) << error;
  // A function that returns a value cannot use ASSERT, so a failed read is reported above and an
  // empty library goes back to the caller.
  return library ? *library : FrameLibrary{};
}

TEST(FrameLibraryTest,
     SpritesExistForPairsWhoseMetalIsAtLeastTheFrameAndAMetalBelowTakesTheFrames) {
  const FrameLibrary library = NamedFrameLibrary();
  struct Case {
    Rarity frame, metal;
    std::string suffix;  // empty: none
  };
  for (const Case& c : std::vector<Case>{{B, B, "BronzeBronze"},
                                         {B, S, "BronzeSilver"},
                                         {B, G, "BronzeGold"},
                                         {S, S, "SilverSilver"},
                                         {S, G, "SilverGold"},
                                         {G, G, "GoldGold"},
                                         // Never blank: the frame's own pair.
                                         {S, B, "SilverSilver"},
                                         {G, S, "GoldGold"},
                                         {G, B, "GoldGold"},
                                         {static_cast<Rarity>(0), B, ""},
                                         {B, static_cast<Rarity>(4), ""}}) {
    const std::string what = c.suffix.empty() ? "" : c.suffix;
    // The suffix names the pair that should answer. Silver with Bronze expects frameSilverSilver,
    // since no frameSilverBronze key exists; a rarity of 0 or 4 expects an empty name, even when
    // the other argument is valid.
    EXPECT_EQ(library.GetFrame(c.frame, c.metal).name, what.empty() ? "" : "frame" + what);
    EXPECT_EQ(library.GetFramePortraitMask(c.frame, c.metal).name,
              what.empty() ? "" : "portraitMask" + what);
    EXPECT_EQ(library.GetStatBackground(c.frame, c.metal).name, what.empty() ? "" : "stats" + what);
  }
}

TEST(FrameLibraryTest, SizesFollowTheFrameRarityAndCardSizeOnly) {
  const FrameLibrary library = NamedFrameLibrary();
  for (Rarity frame : {B, S, G}) {
    // The rarity numbers start at 1, so Gold with a Nano card expects {3, 3} for the frame, {13,
    // 3} for the glow and {23, 3} for the mask.
    const float f = static_cast<float>(frame);
    for (ELayoutViewSize size : {ELayoutViewSize::BIG, ELayoutViewSize::MEDIUM,
                                 ELayoutViewSize::SMALL, ELayoutViewSize::NANO}) {
      const float s = static_cast<float>(size);
      EXPECT_EQ(library.GetFrameSize(frame, size), (engine::Vector2{f, s}));
      EXPECT_EQ(library.GetGlowFrameSize(frame, size), (engine::Vector2{f + 10, s}));
      EXPECT_EQ(library.GetFramePortraitMaskSize(frame, size), (engine::Vector2{f + 20, s}));
    }
    EXPECT_EQ(library.GetStatBackgroundRect(frame), (engine::Rect{f, 2, 30, 40}));
    EXPECT_EQ(library.GetColor(frame).g, f - 1);
  }
  // Either argument out of range is enough for a zero size: here the rarity is bad, in the glow
  // lookup below the card size is.
  EXPECT_EQ(library.GetFrameSize(static_cast<Rarity>(0), ELayoutViewSize::BIG),
            (engine::Vector2{}));
  EXPECT_EQ(library.GetGlowFrameSize(S, static_cast<ELayoutViewSize>(7)), (engine::Vector2{}));
  EXPECT_EQ(library.GetStatBackgroundRect(static_cast<Rarity>(9)), engine::Rect{});
  const engine::Color white = library.GetColor(static_cast<Rarity>(0));
  // Four channels at 1 add up to 4, so an unknown rarity gives opaque white and not a transparent
  // colour.
  EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
  EXPECT_EQ(library.GetGreenGlowFrame(G).name, "glowGreenGold");
}

TEST(StarsLibraryTest, StarsByRarityAndSizesByCardSize) {
  std::string error;
  // The asset names just some of the keys; reading still succeeds and the others are left at their
  // defaults.
  auto library = StarsLibrary::FromJson(R"({"emptyStar": "e", "bronzeStar": "b", "goldStar": "g",
      "glowSilverStar": "gs", "nanoSize": [10, 10], "bigGlowSize": [90, 80]})",
                                        &error);
  ASSERT_TRUE(library) << error;
  EXPECT_EQ(library->GetEmpty().name, "e");
  EXPECT_EQ(library->GetStar(B).name, "b");
  EXPECT_EQ(library->GetStar(G).name, "g");
  EXPECT_EQ(library->GetGlowStar(S).name, "gs");
  EXPECT_TRUE(library->GetStar(static_cast<Rarity>(0)).IsEmpty());
  EXPECT_EQ(library->GetStarSize(ELayoutViewSize::NANO), (engine::Vector2{10, 10}));
  EXPECT_EQ(library->GetGlowStarSize(ELayoutViewSize::BIG), (engine::Vector2{90, 80}));
  // A negative size must be caught as well as one past the end, or it would index before the
  // table.
  EXPECT_EQ(library->GetGlowStarSize(static_cast<ELayoutViewSize>(-1)), (engine::Vector2{}));
}

TEST(StatLibrariesTest, IconsByStatAndStylesBySignOfTheDifference) {
  UnitStatIconLibrary icons;
  icons.attackIcon.name = "atk";
  icons.defenseIcon.name = "def";
  icons.passIcon.name = "pass";
  EXPECT_EQ(icons.GetStatIcon(EStatType::ATTACK).name, "atk");
  EXPECT_EQ(icons.GetStatIcon(EStatType::DEFENSE).name, "def");
  EXPECT_EQ(icons.GetStatIcon(EStatType::PASS).name, "pass");
  EXPECT_TRUE(icons.GetStatIcon(static_cast<EStatType>(3)).IsEmpty());

  std::string error;
  auto styles = UnitStatStyleLibrary::FromJson(
      R"({"betterTextStyle": {"textColor": "#00FF00", "fontMaterial": "green"},
          "worseArrowSprite": "down", "betterArrowSprite": "up"})",
      &error);
  ASSERT_TRUE(styles) << error;
  // Just the sign of the difference counts: 4 picks the better style as 1 would.
  EXPECT_EQ(styles->GetTextStyle(4).fontMaterial, "green");
  // Addresses are compared because the asset sets neither of these styles, so their contents could
  // not tell them apart. It also holds the getters to returning references to the library's own
  // fields.
  EXPECT_EQ(&styles->GetTextStyle(0), &styles->normalTextStyle);
  EXPECT_EQ(&styles->GetPowerTextStyle(-2), &styles->powerWorseTextStyle);
  EXPECT_TRUE(styles->GetArrow(0).IsEmpty());
  EXPECT_EQ(styles->GetArrow(1).name, "up");
  EXPECT_EQ(styles->GetArrow(-1).name, "down");
  // The asset gives no margins, so these are the library's own defaults: 24 for no difference, and
  // 48 for a difference of either sign, when an arrow is shown.
  EXPECT_EQ(styles->GetTextMargin(0), 24.0f);
  EXPECT_EQ(styles->GetTextMargin(-3), 48.0f);
  EXPECT_EQ(styles->GetTextMargin(5), 48.0f);
  EXPECT_EQ(styles->CurrentLevelFontSize(), 48);
}

}  // namespace
}  // namespace zq
