// zq-client logs in to the embedded backend from the Init scene: the first run creates the
// player, a second run on the same data folder finds the same player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"

namespace zq {
namespace {

class ClientLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An earlier client in this process (another test) leaves its backend installed.
    ForgetProcessState();
    dataDir_ =
        std::filesystem::temp_directory_path() / ("zq-client-login-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    LoggerUtil::SetBackend(backend);
  }
  void TearDown() override {
    ForgetProcessState();
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
    std::filesystem::remove_all(dataDir_);
  }

  // What a new process would not have: containers, caches, pools, the device id read.
  static void ForgetProcessState() {
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    DS_Net_UserData::ResetDeviceIdForTesting();
    engine::Device::Reset();
  }

  // Runs the client for a few seconds of frames; the player id of the login line matching
  // `pattern`, or empty.
  std::string RunAndFindLogin(const std::string& pattern) {
    lines_.clear();
    ClientOptions options;
    options.fast = true;
    options.frames = 600;
    options.dataDir = dataDir_.string();
    {
      ClientApp app(options);
      EXPECT_EQ(app.Run(), 0);
    }
    const std::regex login(pattern + " (\\S+)");
    for (const std::string& line : lines_) {
      std::smatch match;
      if (std::regex_search(line, match, login)) return match[1];
    }
    for (const std::string& line : lines_) ADD_FAILURE() << line;
    return {};
  }

  std::filesystem::path dataDir_;
  std::vector<std::string> lines_;
};

TEST_F(ClientLoginTest, FirstRunCreatesThePlayerAndTheSecondFindsIt) {
  const std::string created = RunAndFindLogin("Backend login: created a new player");
  ASSERT_FALSE(created.empty());

  ForgetProcessState();
  const std::string found = RunAndFindLogin("Backend login: found the existing player");
  EXPECT_EQ(found, created);
}

}  // namespace
}  // namespace zq
