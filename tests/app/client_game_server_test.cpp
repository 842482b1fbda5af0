// The client's embedded backend answers the game-server functions the start-up and the server
// clock call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/sdk/backend/backend_client.h"

namespace zq {
namespace {

// Boots a client on a temporary data folder, logs in through the backend resolved from the project
// container, then calls two server functions by name. Answers arrive through callbacks, so the
// test ticks the engine itself until one has set its flag or result. The fixture clears
// process-wide state around each test.
class BootedClient : public ClientApp {
 public:
  using ClientApp::Boot;
  using ClientApp::ClientApp;
};

class ClientGameServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetProcessState();
    // The process id keeps test processes running at once out of each other's folder; a leftover
    // under the same id is removed next.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zq-client-game-server-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
  }
  void TearDown() override {
    ForgetProcessState();
    std::filesystem::remove_all(dataDir_);
  }
  static void ForgetProcessState() {
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    DS_Net_UserData::ResetDeviceIdForTesting();
    engine::Device::Reset();
  }

  std::filesystem::path dataDir_;
};

TEST_F(ClientGameServerTest, TheLocalBackendAnswersTheGameServerFunctions) {
  ClientOptions options;
  options.fast = true;
  options.dataDir = dataDir_.string();
  BootedClient app(options);
  ASSERT_TRUE(app.Boot());
  auto backend = Containers::Project()->Resolve<sdk::backend::IBackendClient>();
  ASSERT_NE(backend, nullptr);

  bool loggedIn = false;
  backend->LoginWithCustomID(
      {"", "game-server-test", true, std::nullopt},
      [&](const sdk::backend::LoginResult&) { loggedIn = true; },
      [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
  // Waits at most 10 frames, about 0.17 s of engine time, and stops early once the callback has
  // run.
  for (int frame = 0; frame < 10 && !loggedIn; ++frame) app.Engine().Tick(1 / 60.f);
  ASSERT_TRUE(loggedIn);

  for (const char* function : {"GetServerTime", "GetPlayerCompatibilityVersion"}) {
    SCOPED_TRACE(function);
    // Declared inside the loop so the first function's answer cannot end the wait for the second.
    std::optional<sdk::backend::ExecuteCloudScriptResult> result;
    backend->ExecuteCloudScript(
        {function, sdk::backend::Json{{"ApplicationVersion", "0.1.0"}}, std::nullopt, std::nullopt,
         std::nullopt},
        [&](const sdk::backend::ExecuteCloudScriptResult& r) { result = r; },
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    for (int frame = 0; frame < 10 && !result; ++frame) app.Engine().Tick(1 / 60.f);
    ASSERT_TRUE(result.has_value());
    // The message is evaluated only when the check fails, which is when Error holds a value to
    // dereference.
    EXPECT_FALSE(result->Error.has_value()) << result->Error->Error;
    // The function reports its own errorCode inside its result, so an empty Error alone does not
    // prove success.
    EXPECT_EQ(sdk::backend::ParseFunctionResult(*result)["errorCode"], 0)
        << result->FunctionResult.Text();
  }
}

}  // namespace
}  // namespace zq
