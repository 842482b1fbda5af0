/*
 * Checks the exact tag strings built for rich-text labels. A text starts plain and each
 * ApplyModifier call wraps what is there so far, so the last modifier applied is the outermost
 * tag. An icon starts from a sprite tag and wraps the same way, and the anchor parser nests its
 * tags in the same order.
 */
#include "ui/text/rich_text.h"

#include <gtest/gtest.h>

#include "ui/text/anchor_to_rich_text_parser.h"

namespace zq {
namespace {

TEST(RichTextTest, ModifiersWrapInTheOrderApplied) {
  RichText text("Hi");
  // Channels are clamped to 0..1 and alpha is left out: 2 gives FF, 0.5 gives 80 and -1 gives 00.
  text.ApplyModifier(
      RichTextColorModifier(RichTextColorModifier::Settings({2.f, 0.5f, -1.f, 0.f})));
  text.ApplyModifier(RichTextUnderlineModifier());
  text.ApplyModifier(RichTextUrl(RichTextUrl::Settings("https://x.org")));
  EXPECT_EQ(text.ToString(), "<link=\"https://x.org\"><u><color=#FF8000>Hi</color></u></link>");
}

TEST(RichTextTest, SizesAndOffsets) {
  // Only the unit is chosen here, so the 10 in the output is the default size.
  RichTextSizeModifier::Settings percent(true);
  RichText a("a");
  a.ApplyModifier(RichTextSizeModifier(percent));
  EXPECT_EQ(a.ToString(), "<size=10%>a</size>");

  RichTextSizeModifier::Settings pixels(false);
  pixels.FontSize = 12.5f;
  RichText b("b");
  b.ApplyModifier(RichTextSizeModifier(pixels));
  EXPECT_EQ(b.ToString(), "<size=12.5>b</size>");

  // A zero offset, negative zero included, adds no tag; pixels are written without a unit, other
  // offsets in em.
  struct Case {
    float offset;
    bool pixels;
    const char* expected;
  } cases[] = {{0.f, true, "c"},
               {-0.f, false, "c"},
               {3.f, true, "<voffset=3>c</voffset>"},
               {-0.25f, false, "<voffset=-0.25em>c</voffset>"}};
  for (const Case& c : cases) {
    RichText t("c");
    t.ApplyModifier(RichTextVerticalOffsetModifier({c.offset, c.pixels}));
    EXPECT_EQ(t.ToString(), c.expected) << c.offset;
  }
}

TEST(RichTextTest, IconIsASpriteTagUntilWrapped) {
  RichTextIcon icon("HC");
  EXPECT_EQ(icon.ToString(), "<sprite name=\"HC\">");
  icon.ApplyModifier(RichTextSizeModifier(RichTextSizeModifier::Settings(true)));
  EXPECT_EQ(icon.ToString(), "<size=10%><sprite name=\"HC\"></size>");
}

TEST(RichTextTest, AnchorParserFollowsItsSettings) {
  // An empty link still gets its tag.
  EXPECT_EQ(AnchorToRichTextParser(AnchorSettings()).Parse("t", ""), "<link=\"\">t</link>");
  EXPECT_EQ(AnchorToRichTextParser(AnchorSettings(true)).Parse("t", "l"),
            "<link=\"l\"><u>t</u></link>");
  EXPECT_EQ(
      AnchorToRichTextParser(AnchorSettings(false, engine::Color(0.f, 0.f, 1.f))).Parse("t", "l"),
      "<link=\"l\"><color=#0000FF>t</color></link>");
}

}  // namespace
}  // namespace zq
