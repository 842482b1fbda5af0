/*
 * Turns encoded SVG and PNG bytes into sprites and checks their size, pixels and nine-slice
 * borders. Good input comes either from a fixture path through LoadFile or as bytes through Load,
 * whose optional third argument is the side file's text. Two tables hold the refused input: one
 * for image bytes, where the log must carry the reason, and one for ParseSideFile, which reports
 * through an error string. The last test joins both paths.
 */
#include "platform/engine/render/sprite_image.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/log/log.h"
#include "tests/platform/engine/render/render_test_support.h"

namespace engine::render {
namespace {

using test_support::kFixtures;
using test_support::Warnings;

// WritePng takes a path, so the picture goes through a temporary file. The process id keeps test
// processes running side by side off each other's file; calls within one process reuse the same
// path, which is removed before returning.
std::string PngBytes(const Picture& picture) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zq_sprite_image_test_" + std::to_string(::getpid()) + ".png"))
                               .string();
  EXPECT_TRUE(picture.WritePng(path));
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::filesystem::remove(path);
  return s.str();
}

TEST(SpriteImageTest, LoadsSvgAtItsSizeWithTheSideFileBorders) {
  auto sprite = SpriteImage::LoadFile(kFixtures + "panel.svg");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Width(), 60);
  EXPECT_EQ(sprite->Height(), 60);
  EXPECT_EQ(sprite->Borders(), (SliceBorders{20, 20, 20, 20}));
  // With 20-pixel borders, (5, 5) lies in the top left corner slice and (30, 30) in the centre
  // slice.
  EXPECT_EQ(sprite->Pixels().At(5, 5), (Pixel{0x1E, 0x3A, 0x5F, 255}));
  EXPECT_EQ(sprite->Pixels().At(30, 30), (Pixel{255, 255, 255, 255}));
}

TEST(SpriteImageTest, SvgWithOnlyAViewBoxTakesItsSize) {
  auto sprite = SpriteImage::LoadFile(kFixtures + "white_square.svg");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Width(), 40);
  EXPECT_FALSE(sprite->Borders().Any());
}

TEST(SpriteImageTest, LoadsPngBytes) {
  Picture source(3, 2);
  source.Fill({10, 200, 30, 255});
  auto sprite = SpriteImage::Load("dot.png", PngBytes(source));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Width(), 3);
  EXPECT_EQ(sprite->Height(), 2);
  EXPECT_EQ(sprite->Pixels().At(2, 1), (Pixel{10, 200, 30, 255}));
}

// The name serves three times: as the test's suffix, so it must be unique and made of letters,
// digits and underscores, as the sprite's name, and as text the warning must contain. The bytes
// are a std::string because they may include NUL.
struct BadSprite {
  const char* name;
  std::string bytes;
  const char* reason;
};
void PrintTo(const BadSprite& c, std::ostream* os) {
  *os << c.name;
}

class SpriteImageBadInputTest : public ::testing::TestWithParam<BadSprite> {};

TEST_P(SpriteImageBadInputTest, GivesNothingAndOneWarning) {
  // The capture has to exist before Load runs. As exactly one warning is allowed, the reason and
  // the name must both stand in that same line.
  Log::Capture log;
  EXPECT_EQ(SpriteImage::Load(GetParam().name, GetParam().bytes), nullptr);
  EXPECT_EQ(Warnings(log), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().reason));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().name));
}

// A file that cannot be opened gives an empty string here, without a failure of its own.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(kFixtures + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The truncated PNG passes its length, 10, because the literal holds NUL bytes: the 8-byte
// signature and two more. Without the length the string would end after the signature.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SpriteImageBadInputTest,
    ::testing::Values(
        BadSprite{"not_an_image", ReadFixture("not_an_image.svg"), "neither a PNG nor an SVG"},
        BadSprite{"empty", "", "neither a PNG nor an SVG"},
        BadSprite{"broken_svg", ReadFixture("broken.svg"), "does not parse"},
        BadSprite{"zero_size_svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"5\"/>",
                  "no usable size"},
        BadSprite{"huge_svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"5\"/>",
                  "no usable size"},
        BadSprite{"truncated_png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "PNG cannot be read"}),
    [](const ::testing::TestParamInfo<BadSprite>& info) { return std::string(info.param.name); });

struct SideFileCase {
  const char* name;
  const char* text;
  bool valid;
  // The order is left, bottom, right, top: the "all_sides" text with left 1, right 2, top 3,
  // bottom 4 gives {1, 4, 2, 3}. Compared for valid rows only.
  SliceBorders borders;
};
void PrintTo(const SideFileCase& c, std::ostream* os) {
  *os << c.name;
}

class SideFileTest : public ::testing::TestWithParam<SideFileCase> {};

TEST_P(SideFileTest, ReadsBordersOrRefuses) {
  std::string error;
  // The sprite is 60 wide and 40 high, and opposite borders are summed against that: left 40 plus
  // right 30 is 70, over 60, and top 30 plus bottom 11 is 41, over 40.
  std::optional<SliceBorders> b = SpriteImage::ParseSideFile(GetParam().text, 60, 40, &error);
  ASSERT_EQ(b.has_value(), GetParam().valid) << error;
  if (b) {
    EXPECT_EQ(*b, GetParam().borders);
  } else {
    EXPECT_FALSE(error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideFileTest,
    ::testing::Values(
        SideFileCase{"all_sides",
                     R"({"border":{"left":1,"right":2,"top":3,"bottom":4}})",
                     true,
                     {1, 4, 2, 3}},
        SideFileCase{"absent_sides_are_zero", R"({"border":{"left":5}})", true, {5, 0, 0, 0}},
        SideFileCase{"no_border", R"({})", true, {}},
        SideFileCase{"negative", R"({"border":{"left":-1}})", false, {}},
        SideFileCase{"not_a_number", R"({"border":{"top":"3"}})", false, {}},
        SideFileCase{"wider_than_sprite", R"({"border":{"left":40,"right":30}})", false, {}},
        SideFileCase{"taller_than_sprite", R"({"border":{"top":30,"bottom":11}})", false, {}},
        SideFileCase{"not_json", "border: 3", false, {}}),
    [](const ::testing::TestParamInfo<SideFileCase>& info) {
      return std::string(info.param.name);
    });

TEST(SpriteImageTest, BadSideFileKeepsTheSpriteWithoutBorders) {
  Log::Capture log;
  auto sprite = SpriteImage::Load("panel", ReadFixture("panel.svg"), R"({"border":{"left":-3}})");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->Borders().Any());
  EXPECT_EQ(Warnings(log), 1);
}

}  // namespace
}  // namespace engine::render
