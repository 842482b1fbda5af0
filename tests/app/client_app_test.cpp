#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>

#include "app/client_app.h"
#include "app/client_options.h"

namespace zq {
namespace {

ClientOptionsParse Parse(std::vector<std::string> args,
                         std::map<std::string, std::string> env = {{"HOME", "/home/u"}}) {
  return ParseClientOptions(args, [env](const char* name) -> const char* {
    auto it = env.find(name);
    return it != env.end() ? it->second.c_str() : nullptr;
  });
}

TEST(ClientOptionsTest, ParsesOptionsAndDefaultsTheDataFolder) {
  auto p = Parse({"--frames", "30", "--fast"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.frames, 30);
  EXPECT_TRUE(p.options.fast);
  EXPECT_EQ(p.options.dataDir, "/home/u/.local/share/zq-client");
  EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}).options.dataDir,
            "/data/zq-client");
  // A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
  EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}}).options.dataDir,
            "/h/.local/share/zq-client");
  EXPECT_EQ(Parse({"--data-dir", "/tmp/x"}).options.dataDir, "/tmp/x");
  EXPECT_TRUE(Parse({"--help"}).options.help);
}

TEST(ClientOptionsTest, SelectsTheBackend) {
  EXPECT_EQ(Parse({}).options.backend, "local");
  auto p =
      Parse({"--backend", "rest", "--backend-url", "http://127.0.0.1:8080", "--title-id", "T1"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.backend, "rest");
  EXPECT_EQ(p.options.backendUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(p.options.titleId, "T1");
}

TEST(ClientOptionsTest, RefusesWhatItDoesNotUnderstand) {
  for (std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{"--frames"},
                                             {"--frames", "-1"},
                                             {"--frames", "3x"},
                                             {"--data-dir", ""},
                                             {"--bogus"},
                                             {"--backend", "cloud"},
                                             {"--backend-url", "file:///etc/passwd"},
                                             {"--title-id"}}) {
    EXPECT_NE(Parse(args).error, "") << args[0];
  }
}

TEST(ClientAppTest, FastRunStopsAtTheFrameLimit) {
  ClientOptions o;
  o.frames = 12;
  o.fast = true;
  o.dataDir = (std::filesystem::temp_directory_path() /
               ("zq-client-app-test-" + std::to_string(::getpid())))
                  .string();
  ClientApp app(o);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.FramesRun(), 12);
  EXPECT_EQ(app.Engine().FrameCount(), 12);
  EXPECT_TRUE(std::filesystem::is_directory(o.dataDir));
  std::filesystem::remove_all(o.dataDir);
}

}  // namespace
}  // namespace zq
