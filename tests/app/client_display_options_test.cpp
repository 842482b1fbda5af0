/*
 * Checks how command-line arguments and the environment become the client's display options:
 * picture size, screenshot folder and window. Each test hands ParseClientOptions its arguments and
 * a lookup function in place of the real environment, then reads the returned options or error
 * text. No client is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_options.h"

namespace zq {
namespace {

// Answers HOME alone and leaves every other variable unset, DISPLAY included, so results don't
// depend on the machine's own display.
ClientOptionsParse ParseDisplayOptions(std::vector<std::string> args) {
  return ParseClientOptions(args, [](const char* name) -> const char* {
    return std::string(name) == "HOME" ? "/home/u" : nullptr;
  });
}

TEST(ClientDisplayOptionsTest, PicturesAndWindow) {
  ClientOptionsParse p = ParseDisplayOptions({});
  EXPECT_EQ(p.options.width, 540);
  EXPECT_EQ(p.options.height, 960);
  EXPECT_TRUE(p.options.screenshotsDir.empty());
  EXPECT_FALSE(p.options.window);
  p = ParseDisplayOptions({"--screenshots", "out/", "--size", "1080x1920", "--window", "--fast"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.screenshotsDir, "out/");
  EXPECT_EQ(p.options.width, 1080);
  EXPECT_EQ(p.options.height, 1920);
  EXPECT_TRUE(p.options.window);
}

TEST(ClientDisplayOptionsTest, ABareRunOpensTheWindowWhereThereIsADisplay) {
  struct Case {
    std::vector<std::string> args;
    const char* display;  // DISPLAY (nullptr: unset)
    bool window;
    // Expected windowIfPossible: true where the display alone led to the window, false where
    // --window demanded it.
    bool ifPossible;
  };
  const std::vector<Case> cases = {
      {{}, ":0", true, true},
      {{"--data-dir", "/tmp/d", "--fast"}, ":0", true, true},
      {{}, nullptr, false, false},
      {{}, "", false, false},
      // Asked for something else: pictures, a script, a frame limit, or no window at all.
      {{"--screenshots", "out"}, ":0", false, false},
      {{"--wait", "Home"}, ":0", false, false},
      {{"--frames", "10"}, ":0", false, false},
      {{"--headless"}, ":0", false, false},
      // Asked for by name: no falling back.
      {{"--window"}, nullptr, true, false},
  };
  for (const Case& c : cases) {
    // The lookup captures the row, so DISPLAY changes per case: ":0" with no arguments expects a
    // window, while unset or empty expects none.
    ClientOptionsParse p = ParseClientOptions(c.args, [&](const char* name) -> const char* {
      if (std::string(name) == "DISPLAY") return c.display;
      return std::string(name) == "HOME" ? "/home/u" : nullptr;
    });
    ASSERT_EQ(p.error, "");
    const std::string label = c.args.empty() ? std::string("(bare)") : c.args[0];
    EXPECT_EQ(p.options.window, c.window) << label << " DISPLAY=" << (c.display ? c.display : "-");
    EXPECT_EQ(p.options.windowIfPossible, c.ifPossible) << label;
  }
  // The two options contradict each other, so the parse must report an error rather than let one
  // win.
  EXPECT_NE(ParseDisplayOptions({"--window", "--headless"}).error, "");
}

TEST(ClientDisplayOptionsTest, RefusesBadSizes) {
  // Both numbers must be plain digits with nothing around them: "5e2x960" is refused, not read as
  // 500 by 960.
  for (const char* size : {"540", "x960", "540x", "0x960", "-5x960", "540x960x2", "9000x10",
                           "5e2x960", "540 x960", ""}) {
    ClientOptionsParse p = ParseDisplayOptions({"--size", size});
    EXPECT_NE(p.error.find("--size"), std::string::npos) << size;
  }
  EXPECT_NE(ParseDisplayOptions({"--screenshots"}).error, "");
  EXPECT_NE(ParseDisplayOptions({"--screenshots", ""}).error, "");
}

}  // namespace
}  // namespace zq
