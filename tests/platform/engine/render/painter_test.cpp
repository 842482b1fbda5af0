/*
 * Draws small scenes with the painter and reads single pixels back to check placement, tint,
 * slicing, fills, clipping, text and the handling of bad input. Drawing happens between Begin and
 * End, and pixels are read only after End. Rects are x, y, width and height with y growing
 * downwards, and the expected points follow from that arithmetic. Where warnings matter, a log
 * capture is opened before the first draw and counted after the last. The final test uses a
 * painted picture to check the picture comparison's report.
 */
#include "platform/engine/render/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/engine/log/log.h"
#include "platform/engine/render/picture_compare.h"
#include "tests/platform/engine/render/render_test_support.h"

namespace engine::render {
namespace {

using test_support::kFixtures;
using test_support::Warnings;
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kPanelDark{0x1E, 0x3A, 0x5F, 255};

// Draws into a transparent 300 × 300 picture at scale 1.
class PainterTest : public ::testing::Test {
 protected:
  PainterTest() : picture_(300, 300) { painter_.Begin(picture_); }
  // Ends the frame before reading, so a test must make all its draws before its first At. Tests
  // call it several times, which relies on a repeated End changing nothing.
  Pixel At(int x, int y) {
    painter_.End();
    Pixel p = picture_.At(x, y);
    return p;
  }
  // Members are destroyed in reverse order, so the picture outlives the painter that draws into
  // it.
  Picture picture_;
  Painter painter_;
};

TEST_F(PainterTest, TintMultipliesTheSpriteColours) {
  ImageStyle style;
  style.sprite = SpriteImage::LoadFile(kFixtures + "panel.svg");
  style.color = Color(1.0f, 0.5f, 0.0f, 1.0f);
  painter_.DrawImage({0, 0, 60, 60}, style, "tinted");
  // White becomes the tint; the dark blue keeps only its red part (times 1) and half its green.
  EXPECT_EQ(At(30, 30), (Pixel{255, 128, 0, 255}));
  // 0x3A is 58, so half is exactly 29 with no rounding, while the white part's 255 * 0.5 = 127.5
  // is expected to round up to 128.
  EXPECT_EQ(At(5, 5), (Pixel{0x1E, 0x3A / 2, 0, 255}));
}

TEST_F(PainterTest, NineSliceKeepsCornersAndStretchesTheCentre) {
  ImageStyle style;
  style.sprite = SpriteImage::LoadFile(kFixtures + "panel.svg");
  style.sliced = true;
  painter_.DrawImage({0, 0, 300, 100}, style, "panel");
  EXPECT_EQ(At(10, 10), kPanelDark);   // corner
  EXPECT_EQ(At(150, 10), kPanelDark);  // top edge
  EXPECT_EQ(At(30, 50), kWhite);       // centre reaches the border, 20 pixels in
  EXPECT_EQ(At(270, 50), kWhite);
  EXPECT_EQ(At(290, 90), kPanelDark);
}

// A bar's fill a float's rounding above zero wide: drawn as nothing, and what is drawn after it
// in the same frame still shows (the sliver once left the context in error, blanking the rest of
// each frame).
TEST(PainterSliverTest, ASliverOfASpriteLeavesTheRestOfTheFrameDrawn) {
  Log::Capture log;
  Picture picture(540, 960);
  Painter painter;
  ImageStyle sliver;
  sliver.sprite = SpriteImage::LoadFile(kFixtures + "panel.svg");
  sliver.color = Color(0.2f, 0.8f, 0.4f, 1.0f);
  ImageStyle after;
  after.sprite = sliver.sprite;
  // Pieces are drawn straight the first frame and from prepared copies after.
  for (int frame = 0; frame < 3; ++frame) {
    painter.Begin(picture, 0.5f);
    // Begin keeps what the picture already holds, so without this the white square of an earlier
    // frame would hide a later frame that drew nothing.
    painter.Clear(Color(0, 0, 0, 0));
    for (bool sliced : {true, false}) {
      sliver.sliced = sliced;
      // The first two widths are about the spacing of neighbouring floats from 1024 to 2048 and
      // from 512 to 1024, the kind of remainder a subtraction of coordinates leaves. The third is
      // so small that 320 + 1e-6 is 320 again in a float, so the right edge falls on the left one.
      for (float thin : {1.2207e-04f, 6.1035e-05f, 1e-6f}) {
        painter.DrawImage({320, 606, thin, 48}, sliver, "sliver");
        painter.DrawImage({320, 606, 48, thin}, sliver, "sliver");
        painter.DrawImage({321.3f, 607.7f, thin, 48}, sliver, "sliver");
      }
    }
    painter.DrawImage({600, 1200, 200, 200}, after, "after");
    painter.End();
    // At scale 0.5 the square at (600, 1200) covers pixels 300 to 400 across and 600 to 700 down,
    // so this is its centre.
    EXPECT_EQ(picture.At(350, 650), kWhite) << "frame " << frame;
    // The upright slivers start at x 320 / 2 = 160 and run down from about y 303 to 327, so a
    // sliver widened to a whole pixel would show here.
    EXPECT_EQ(picture.At(160, 310), kClear) << "frame " << frame;
  }
  EXPECT_EQ(Warnings(log), 0);
}

TEST_F(PainterTest, StretchedSpriteScalesItsCentreWithIt) {
  ImageStyle style;
  style.sprite = SpriteImage::LoadFile(kFixtures + "panel.svg");
  painter_.DrawImage({0, 0, 300, 100}, style, "panel");
  // The 60 pixel sprite is widened five times, so x 30 shows its column 6, still in the dark
  // border; the sliced draw of the same rect has white there.
  EXPECT_EQ(At(30, 50), kPanelDark);
  EXPECT_EQ(At(150, 50), kWhite);
}

TEST_F(PainterTest, TiledSpriteRepeatsAtItsOwnSize) {
  ImageStyle style;
  style.sprite = SpriteImage::LoadFile(kFixtures + "panel.svg");  // 60 × 60, white centre
  style.tiled = true;
  painter_.DrawImage({0, 0, 150, 120}, style, "tiles");
  // Tiles start at the bottom-left corner: rows at y 60..120 and 0..60, columns every 60.
  EXPECT_EQ(At(30, 90), kWhite);
  EXPECT_EQ(At(90, 90), kWhite);
  EXPECT_EQ(At(90, 30), kWhite);
  EXPECT_EQ(At(65, 90), kPanelDark);
  EXPECT_EQ(At(125, 90), kPanelDark);  // the third column, cut at the rect's edge
  // The third tile starts at x 120, so this is its column 25. Only 30 of its 60 columns fit, and
  // they are cut off rather than squeezed.
  EXPECT_EQ(At(145, 90), kWhite);
  EXPECT_EQ(At(160, 90), kClear);
}

TEST_F(PainterTest, PreserveAspectCentresTheSpriteInTheRect) {
  ImageStyle style;
  style.sprite = SpriteImage::LoadFile(kFixtures + "wide.svg");  // 2:1
  style.preserveAspect = true;
  painter_.DrawImage({0, 0, 200, 200}, style, "wide");
  // A 2:1 sprite fitted to a width of 200 is 100 high, so centred it covers y 50 to 150 and leaves
  // 20 and 160 empty.
  EXPECT_EQ(At(100, 20), kClear);
  EXPECT_EQ(At(100, 100), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(At(100, 160), kClear);
}

struct FillCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  FillMethod method;
  // Its meaning depends on the method: 0 is the left for Horizontal but the bottom for Vertical,
  // and 1 is the opposite side.
  int origin;
  bool clockwise;
  float amount;
  // Points of a 200 × 200 rect at the origin, and whether each is filled.
  std::vector<std::pair<std::pair<int, int>, bool>> points;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase; a failure then shows the case's name instead of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class PainterFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(PainterFillTest, FillsThePartTheAmountSays) {
  Picture picture(200, 200);
  Painter painter;
  painter.Begin(picture);
  ImageStyle style;
  style.filled = true;
  style.fillMethod = GetParam().method;
  style.fillOrigin = GetParam().origin;
  style.fillClockwise = GetParam().clockwise;
  style.fillAmount = GetParam().amount;
  painter.DrawImage({0, 0, 200, 200}, style, "fill");
  painter.End();
  for (const auto& [point, filled] : GetParam().points) {
    // Alpha alone tells filled from empty. The points keep away from the fill's edge, where
    // smoothing could give a value in between.
    EXPECT_EQ(picture.At(point.first, point.second).a, filled ? 255 : 0)
        << "at " << point.first << "," << point.second;
  }
}

// A quarter of 200 is 50, so horizontal_left fills x 0 to 50: 10 is inside and 60 outside.
// Radial90 sweeps about the bottom-left corner, starting at the left edge when clockwise; half of
// it is 45 degrees, which takes in (20, 100), about 11 degrees from that edge, but not (100, 180),
// about 79 degrees away. Radial180 sweeps about the middle of the bottom edge, so its half is the
// left side. A NaN amount needs its own case because every ordered comparison with NaN is false,
// and an ordinary clamp can let it through.
INSTANTIATE_TEST_SUITE_P(
    Methods, PainterFillTest,
    ::testing::Values(
        FillCase{"horizontal_left",
                 FillMethod::Horizontal,
                 0,
                 true,
                 0.25f,
                 {{{10, 100}, true}, {{60, 100}, false}}},
        FillCase{"horizontal_right",
                 FillMethod::Horizontal,
                 1,
                 true,
                 0.25f,
                 {{{190, 100}, true}, {{140, 100}, false}}},
        FillCase{"vertical_bottom",
                 FillMethod::Vertical,
                 0,
                 true,
                 0.5f,
                 {{{100, 190}, true}, {{100, 10}, false}}},
        FillCase{"vertical_top",
                 FillMethod::Vertical,
                 1,
                 true,
                 0.5f,
                 {{{100, 10}, true}, {{100, 190}, false}}},
        // From the bottom, a quarter clockwise covers the bottom-left quarter.
        FillCase{"radial360_bottom_cw",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {{{50, 150}, true}, {{150, 150}, false}, {{50, 50}, false}}},
        FillCase{"radial360_bottom_ccw",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {{{150, 150}, true}, {{50, 150}, false}}},
        FillCase{"radial90_bottom_left_half",
                 FillMethod::Radial90,
                 0,
                 true,
                 0.5f,
                 {{{20, 100}, true}, {{100, 180}, false}}},
        FillCase{"radial180_bottom_half",
                 FillMethod::Radial180,
                 0,
                 true,
                 0.5f,
                 {{{20, 150}, true}, {{180, 150}, false}}},
        FillCase{"nothing_at_zero", FillMethod::Horizontal, 0, true, 0.0f, {{{1, 100}, false}}},
        FillCase{"nan_amount_is_empty",
                 FillMethod::Vertical,
                 0,
                 true,
                 std::numeric_limits<float>::quiet_NaN(),
                 {{{100, 199}, false}}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(PainterTest, ClipAndAlphaApplyUntilPopped) {
  ImageStyle white;
  painter_.PushClip({0, 0, 100, 100});
  painter_.PushAlpha(0.5f);
  painter_.PushAlpha(0.5f);
  painter_.DrawImage({0, 0, 300, 300}, white, "clipped");
  // Both alphas come off before the clip, the reverse of the order they were pushed in. The next
  // draw must then be opaque and may lie outside the old clip.
  painter_.PopAlpha();
  painter_.PopAlpha();
  painter_.PopClip();
  painter_.DrawImage({200, 200, 50, 50}, white, "after");
  // 0.5 * 0.5 * 255 = 63.75, and the tolerance of 1 allows for rounding at each level.
  EXPECT_NEAR(At(50, 50).a, 64, 1);  // nested groups multiply
  EXPECT_EQ(At(150, 150), kClear);
  EXPECT_EQ(At(220, 220), kWhite);
}

TEST_F(PainterTest, ScaleAndOffsetPlaceTheReferenceScreen) {
  // The fixture's constructor has already begun a frame at scale 1, so that one is ended before
  // another begins with a different placement.
  painter_.End();
  painter_.Begin(picture_, 0.5f, 100.0f, 0.0f);
  painter_.DrawImage({0, 0, 100, 100}, ImageStyle{}, "scaled");
  // The square covers x 100 to 150, because the offset counts picture pixels and is not scaled. A
  // scaled offset would put it at 50 to 100 and make this point white.
  EXPECT_EQ(At(90, 20), kClear);
  EXPECT_EQ(At(120, 20), kWhite);
  EXPECT_EQ(At(160, 20), kClear);
}

TEST_F(PainterTest, TextIsDrawnWithItsSpanColours) {
  TextStyle text;
  text.text = "<color=#FF0000>MMMM</color>";
  text.size = 60;
  // The span's colour has to replace this blue, not multiply it, which would give black.
  text.color = Color(0, 0, 1, 1);
  painter_.DrawText({0, 0, 300, 100}, text, "label");
  painter_.End();
  int red = 0, blue = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) {
      Pixel p = picture_.At(x, y);
      // Only fully opaque pixels count, which leaves out the smoothed edges of the letters.
      if (p.a == 255 && p.r == 255 && p.b == 0) ++red;
      if (p.a == 255 && p.b == 255 && p.r == 0) ++blue;
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_EQ(blue, 0);
}

TEST_F(PainterTest, RightToLeftTextStartsAtTheRight) {
  TextStyle text;
  text.text = "مرحبا";
  text.size = 40;
  text.wrap = true;
  painter_.DrawText({0, 0, 300, 60}, text, "arabic");
  painter_.End();
  // Counts the pixels with any alpha in columns x0 up to but not including x1.
  auto ink = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = x0; x < x1; ++x) n += picture_.At(x, y).a > 0 ? 1 : 0;
    return n;
  };
  EXPECT_GT(ink(200, 300), 0);
  // The word is short enough to leave the left third empty, so ink here would mean that it started
  // from the left.
  EXPECT_EQ(ink(0, 100), 0);
}

struct BadDraw {
  const char* name;
  Rect rect;
  std::string text;  // empty: an image
  std::string font;
  // A part of the expected message, not the whole of it.
  const char* warning;  // nullptr: no warning
  bool drawsSomething;
};
void PrintTo(const BadDraw& c, std::ostream* os) {
  *os << c.name;
}

class PainterBadInputTest : public ::testing::TestWithParam<BadDraw> {};

TEST_P(PainterBadInputTest, WarnsOnceAndNeverCrashes) {
  const BadDraw& c = GetParam();
  Picture picture(200, 200);
  Painter painter;
  Log::Capture log;
  for (int frame = 0; frame < 3; ++frame) {
    painter.Begin(picture);
    if (c.text.empty()) {
      painter.DrawImage(c.rect, ImageStyle{}, c.name);
    } else {
      TextStyle text;
      text.text = c.text;
      // An empty font stands for one named family, so only missing_font asks for a family that is
      // expected to be absent.
      text.font = c.font.empty() ? "DejaVu Sans" : c.font;
      text.size = 20;
      painter.DrawText(c.rect, text, c.name);
    }
    painter.End();
  }
  if (c.warning != nullptr) {
    // One warning for all three frames together: a bad element is drawn again each frame and would
    // otherwise flood the log. The message must also name the element.
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.name));
  } else {
    EXPECT_EQ(Warnings(log), 0);
  }
  Picture blank(200, 200);
  // With a tolerance of 0 a single changed pixel counts, so a rejected draw must leave the picture
  // untouched.
  EXPECT_EQ(ComparePictures(blank, picture, 0).Same(), !c.drawsSomething);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A zero size is an ordinary empty rect and stays silent, while a negative or non-finite one
// warns. A missing font and an overlong text warn too but still draw something.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PainterBadInputTest,
    ::testing::Values(
        BadDraw{"nan_position", {kNaN, 0, 50, 50}, "", "", "not a finite number", false},
        BadDraw{"infinite_size", {0, 0, kInf, 50}, "", "", "not a finite number", false},
        BadDraw{"negative_size", {0, 0, -5, 50}, "", "", "negative", false},
        BadDraw{"zero_size", {0, 0, 0, 50}, "", "", nullptr, false},
        BadDraw{"nan_text_rect", {0, kNaN, 100, 100}, "text", "", "not a finite number", false},
        BadDraw{"missing_font",
                {0, 0, 200, 200},
                "Hello",
                "No Such Font Family",
                "not installed",
                true},
        BadDraw{
            "long_text", {0, 0, 200, 200}, std::string(100000, 'x'), "", "only its start", true}),
    [](const ::testing::TestParamInfo<BadDraw>& info) { return std::string(info.param.name); });

TEST(PictureCompareTest, SaysWhereAndHowMuchPicturesDiffer) {
  Picture a(20, 10);
  Picture b(20, 10);
  a.Fill({0, 0, 0, 255});
  b.Fill({0, 0, 0, 255});
  Painter painter;
  painter.Begin(b);
  ImageStyle grey;
  grey.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
  // Covers x 4 to 6 and y 2 to 3, which is 3 * 2 = 6 pixels; the reported box names its last
  // pixel, (6,3), not the one past it.
  painter.DrawImage({4, 2, 3, 2}, grey, "grey");
  painter.End();
  PictureDifference d = ComparePictures(a, b, 8);
  EXPECT_FALSE(d.Same());
  EXPECT_EQ(d.pixelsOver, 6);
  EXPECT_EQ(d.Describe(),
            "6 pixels differ by more than 8 in the box (4,2)-(6,3); the largest difference, 128, "
            "is first at (4,2): expected rgba(0,0,0,255), got rgba(128,128,128,255)");
  // The limit is inclusive: a difference of exactly 128 is not more than 128.
  EXPECT_TRUE(ComparePictures(a, b, 128).Same());
  // No channel can differ by more than 255, so only the extra row can make this comparison fail.
  EXPECT_TRUE(ComparePictures(a, Picture(20, 11), 255).sizesDiffer);
}

}  // namespace
}  // namespace engine::render
