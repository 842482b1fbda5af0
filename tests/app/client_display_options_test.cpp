#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_options.h"

namespace zq {
namespace {

ClientOptionsParse Parse(std::vector<std::string> args) {
  return ParseClientOptions(args, [](const char*) -> const char* { return "/home/u"; });
}

TEST(ClientDisplayOptionsTest, PicturesAndWindow) {
  ClientOptionsParse p = Parse({});
  EXPECT_EQ(p.options.width, 540);
  EXPECT_EQ(p.options.height, 960);
  EXPECT_TRUE(p.options.screenshotsDir.empty());
  EXPECT_FALSE(p.options.window);
  p = Parse({"--screenshots", "out/", "--size", "1080x1920", "--window", "--fast"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.screenshotsDir, "out/");
  EXPECT_EQ(p.options.width, 1080);
  EXPECT_EQ(p.options.height, 1920);
  EXPECT_TRUE(p.options.window);
}

TEST(ClientDisplayOptionsTest, RefusesBadSizes) {
  for (const char* size : {"540", "x960", "540x", "0x960", "-5x960", "540x960x2", "9000x10",
                           "5e2x960", "540 x960", ""}) {
    ClientOptionsParse p = Parse({"--size", size});
    EXPECT_NE(p.error.find("--size"), std::string::npos) << size;
  }
  EXPECT_NE(Parse({"--screenshots"}).error, "");
  EXPECT_NE(Parse({"--screenshots", ""}).error, "");
}

}  // namespace
}  // namespace zq
