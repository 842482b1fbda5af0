/*
 * Checks the small helpers for rounding, colours, Base64 text, shipped-file paths and the engine
 * log switch, mostly with tables of inputs and results. Failed parsing is reported through an
 * error value, and the tests also fix what happens to the output argument: a colour keeps its old
 * value, decoded text becomes empty. The path and log tests change static settings and put them
 * back at the end, so later tests in the same process are unaffected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/utils/color_parser.h"
#include "frame/utils/decode.h"
#include "frame/utils/log_system_installer.h"
#include "frame/utils/mathf_helper.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/di/container.h"
#include "platform/engine/log/log.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

TEST(MathfHelperTest, FloorsToDecimals) {
  struct Case {
    float value;
    int32_t digits;
    float expected;
  };
  // Floor goes towards minus infinity, so -2.671 at two digits becomes -2.68, not -2.67. Negative
  // digits round to the left of the point: at -1, 17 becomes 1.7 tens, then 1 ten, so 10, and 7
  // becomes 0.
  const std::vector<Case> cases = {
      {2.678f, 2, 2.67f}, {-2.671f, 2, -2.68f}, {1.0f, 0, 1.0f},       {0.999f, 2, 0.99f},
      {5.5f, 0, 5.0f},    {-5.5f, 0, -6.0f},    {123.456f, 1, 123.4f}, {0.0f, 3, 0.0f},
      {7.0f, -1, 0.0f},   {17.0f, -1, 10.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MathfHelper::Floor(c.value, c.digits), c.expected)
        << c.value << " " << c.digits;
  }
}

TEST(ColorParserTest, ParsesHtmlNotation) {
  struct Case {
    std::string text;
    engine::Color expected;
  };
  const float h = 0x80 / 255.f;
  // In the short forms each digit is doubled, so the 8 in "#F008" means 0x88. Without an alpha
  // part the colour is opaque, and neither hex digits nor names depend on case.
  const std::vector<Case> cases = {
      {"#FF0000", {1, 0, 0, 1}},   {"#ff0000", {1, 0, 0, 1}},
      {"#F00", {1, 0, 0, 1}},      {"#F008", {1, 0, 0, 0x88 / 255.f}},
      {"#00FF0080", {0, 1, 0, h}}, {"#123456", {0x12 / 255.f, 0x34 / 255.f, 0x56 / 255.f, 1}},
      {"red", {1, 0, 0, 1}},       {"Navy", {0, 0, h, 1}},
      {"grey", {h, h, h, 1}},      {"magenta", {1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    engine::Color color;
    ASSERT_TRUE(ColorParser::FromHtmlString(c.text, color).IsSuccess()) << c.text;
    EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.text;
    EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.text;
    EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.text;
    EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.text;
  }
}

TEST(ColorParserTest, BadTextIsAnErrorValueAndLeavesTheColour) {
  // Only 3, 4, 6 or 8 digits are accepted, so 2, 5, 7 and 9 fail. The hash is required before
  // digits, and a trailing space is not trimmed.
  for (const std::string text : {"", "#", "#12", "#12345", "#1234567", "#GG0000", "FF0000",
                                 "#FF0000 ", "rouge", "#123456789"}) {
    // Starts from a colour no parse here would produce, so a partial write to red would show.
    engine::Color color(0.25f, 0.5f, 0.75f, 1.f);
    const ZqError error = ColorParser::FromHtmlString(text, color);
    EXPECT_FALSE(error.IsSuccess()) << text;
    EXPECT_EQ(error.errorDetails, "No color found with html string: " + text);
    EXPECT_FLOAT_EQ(color.r, 0.25f) << text;
  }
}

struct LegalConditionResponse {
  std::string File;
};

TEST(DecodeTest, DecodesBase64LegalTextAsUtf8) {
  struct Case {
    std::string base64;
    std::string text;
  };
  // Line breaks inside the Base64 are skipped. The "\xC3\xB1" literal is kept apart from "andu"
  // because a hex escape takes every hex digit that follows, and "a" is one.
  const std::vector<Case> cases = {
      {"PGgxPkhvbGE8L2gxPg==", "<h1>Hola</h1>"},
      {"PGgxPkhv\r\nbGE8L2gxPg==", "<h1>Hola</h1>"},
      {"w7FhbmR1",
       "\xC3\xB1"
       "andu"},
      {"", ""},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"/w==", "\xEF\xBF\xBD"},  // a lone 0xFF byte is not UTF-8
  };
  for (const Case& c : cases) {
    // A non-empty start value proves that even empty input overwrites the output.
    std::string html = "old";
    ASSERT_TRUE(Decode::DecodeHtmlFile(LegalConditionResponse{c.base64}, html).IsSuccess())
        << c.base64;
    EXPECT_EQ(html, c.text) << c.base64;
  }
}

TEST(DecodeTest, BadBase64IsAnErrorValue) {
  // Covers missing, excess, leading and interrupted padding, and characters outside the alphabet.
  // The last case begins with a valid group of four, so the empty result below shows that partly
  // decoded text is not kept.
  for (const std::string bad : {"abc", "a===", "YQ=a", "Y!==", "=YQ=", "PGgx*A=="}) {
    std::string html = "old";
    const ZqError error = Decode::DecodeHtmlFile(LegalConditionResponse{bad}, html);
    EXPECT_FALSE(error.IsSuccess()) << bad;
    EXPECT_EQ(html, "") << bad;
  }
}

TEST(StreamingAssetsPathHelperTest, CombinesOnlyNamesInsideTheFolder) {
  testing_support::LogLines log;
  StreamingAssetsPathHelper::SetStreamingAssetsFolder("/opt/zq/StreamingAssets");
  EXPECT_EQ(StreamingAssetsPathHelper::GetPath("AssetBundle/ui"),
            "/opt/zq/StreamingAssets/AssetBundle/ui");
  EXPECT_EQ(StreamingAssetsPathHelper::GetAndroidPath("a.bundle"),
            "/opt/zq/StreamingAssets/a.bundle");
  // Refused names give an empty path: no name, an absolute path, and paths that climb out.
  // "AssetBundle/../../x" goes one level down and two up, so it ends above the folder.
  for (const char* bad : {"", "/etc/passwd", "../secret", "AssetBundle/../../x"}) {
    EXPECT_EQ(StreamingAssetsPathHelper::GetPath(bad), "") << bad;
  }
  EXPECT_TRUE(log.Contains("Shipped file name refused"));
  StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
}

TEST(LogSystemInstallerTest, SwitchesTheEngineLogOffAndBindsNothing) {
  // Without this precondition, finding the log off afterwards would not show that the installer
  // did it.
  ASSERT_TRUE(engine::Log::Enabled());
  di::Container container;
  di::Install<LogSystemInstaller>(container);
  EXPECT_FALSE(engine::Log::Enabled());
  // The switch is global, so it is turned on again for the tests that follow.
  engine::Log::SetEnabled(true);
}

}  // namespace
}  // namespace zq
