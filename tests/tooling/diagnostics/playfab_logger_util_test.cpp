// The test login on the embedded backend: the custom id's account is made on the first login and
// found on the next; a backend that cannot answer fails the promise with its message; an empty
// id is refused before anything is sent.
#include "tooling/diagnostics/playfab_logger_util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "backend/transport/web_request_system.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"

namespace zq {
namespace {

class PlayFabLoggerUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("zq_test_login_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
  }
  void TearDown() override {
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void UseBackend(const std::filesystem::path& data) {
    sdk::backend::LocalBackendSettings settings;
    settings.dataFolder = data;
    backend_ = std::make_shared<sdk::backend::LocalBackend>(settings, transport_,
                                                            [] { return int64_t{1704067200000}; });
  }

  // The state the promise settled in, after running the frames it needs.
  std::optional<ZqError> LogIn(const std::string& title, const std::string& id, bool& fulfilled) {
    PlayFabLoggerUtil login(web_, backend_);
    auto promise = login.LogIn(title, id);
    std::optional<ZqError> error;
    fulfilled = false;
    promise->OnSuccess([&] { fulfilled = true; });
    promise->OnFail([&](const ZqError& e) { error = e; });
    engine_.RunUntil([&] { return fulfilled || error.has_value(); }, 10.0);
    return error;
  }

  std::filesystem::path folder_;
  engine::CurlTransport transport_{[] { return 0.0; }};
  engine::TestEngine engine_;
  WebRequestSystem web_{WebRequestSystemConfig(), transport_};
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
};

TEST_F(PlayFabLoggerUtilTest, TheCustomIdsAccountIsMadeOnceAndFoundAfter) {
  UseBackend(folder_ / "data");
  bool fulfilled = false;
  EXPECT_FALSE(LogIn("LOCAL", "dev-tester", fulfilled));
  EXPECT_TRUE(fulfilled);
  const auto player = backend_->Store().FindByIdentity("CustomId", "dev-tester");
  ASSERT_TRUE(player);
  EXPECT_FALSE(LogIn("LOCAL", "dev-tester", fulfilled));
  EXPECT_TRUE(fulfilled);
  EXPECT_EQ(backend_->Store().FindByIdentity("CustomId", "dev-tester")->id, player->id);
}

TEST_F(PlayFabLoggerUtilTest, FailuresCarryTheBackendsMessageOrRefuseAtOnce) {
  // A file where the player store's folder should be: the backend answers with its error.
  std::ofstream(folder_ / "blocked") << "x";
  UseBackend(folder_ / "blocked");
  bool fulfilled = false;
  std::optional<ZqError> error = LogIn("LOCAL", "dev-tester", fulfilled);
  ASSERT_TRUE(error);
  EXPECT_FALSE(fulfilled);
  EXPECT_EQ(error->errorCode, ZqErrorCode::PlayFabLoginFailed);
  EXPECT_FALSE(error->errorDetails.empty());

  UseBackend(folder_ / "data");
  for (const auto& [title, id] : {std::pair<std::string, std::string>{"", "dev"}, {"LOCAL", ""}}) {
    error = LogIn(title, id, fulfilled);
    ASSERT_TRUE(error) << title << "/" << id;
    EXPECT_EQ(error->errorCode, ZqErrorCode::PlayFabLoginFailed);
  }
  EXPECT_FALSE(backend_->Store().FindByIdentity("CustomId", ""));
}

}  // namespace
}  // namespace zq
