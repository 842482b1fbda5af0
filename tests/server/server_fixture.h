// The embedded backend with the game server registered, on a fresh data folder, with a player
// logged in: tests call a function by name with a raw argument and read the typed reply.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/http/curl_transport.h"
#include "platform/sdk/backend/local_backend.h"
#include "records/record.h"
#include "server/game_server.h"

namespace zq::testing {

class ServerFixture : public ::testing::Test {
 protected:
  using Json = sdk::backend::Json;

  ServerFixture() {
    root_ = std::filesystem::temp_directory_path() /
            ("zq_server_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(root_);
  }
  ~ServerFixture() override {
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // The backend on `contentFolder` with the game server, and a player logged in.
  void Start(const std::filesystem::path& contentFolder = "content/server",
             const std::string& player = "server-tester") {
    backend_ = std::make_unique<sdk::backend::LocalBackend>(
        sdk::backend::LocalBackendSettings{
            root_ / "data", contentFolder, "LOCAL", {}, newPlayersPlayTutorial_},
        transport_, [this] { return nowMillis_; });
    RegisterGameServer(*backend_);
    std::optional<sdk::backend::LoginResult> login;
    backend_->LoginWithCustomID(
        {"", player, true, std::nullopt}, [&](const sdk::backend::LoginResult& r) { login = r; },
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    transport_.Pump();
    ASSERT_TRUE(login.has_value());
  }

  // A content folder whose title.json holds `titleText`.
  std::filesystem::path ContentWithTitle(const std::string& titleText) {
    std::filesystem::path folder = root_ / ("content" + std::to_string(contents_++));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "title.json", std::ios::binary) << titleText;
    return folder;
  }

  // Calls `name` with `args` and answers the backend's result.
  sdk::backend::ExecuteCloudScriptResult Call(const std::string& name, Json args) {
    std::optional<sdk::backend::ExecuteCloudScriptResult> result;
    backend_->ExecuteCloudScript(
        {name, std::move(args), std::nullopt, std::nullopt, std::nullopt},
        [&](const sdk::backend::ExecuteCloudScriptResult& r) { result = r; },
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    transport_.Pump();
    EXPECT_TRUE(result.has_value());
    if (result) {
      EXPECT_FALSE(result->Error.has_value())
          << result->Error->Error << ": " << result->Error->Message;
    }
    return result.value_or(sdk::backend::ExecuteCloudScriptResult{});
  }

  // The function's result read as `Response`, as the client reads it.
  template <class Response>
  Response Read(const sdk::backend::ExecuteCloudScriptResult& result) {
    Response response;
    Server::ParseResult read = Server::FromJsonText(result.FunctionResult.Text(), response);
    EXPECT_TRUE(read.Ok()) << read.ToString() << " in " << result.FunctionResult.Text();
    return response;
  }

  static Json Version() { return Json{{"ApplicationVersion", "0.1.0"}}; }

  int64_t nowMillis_ = 1704067200000;
  // Set before Start: new players begin with the title's pending tutorial chapters.
  bool newPlayersPlayTutorial_ = false;
  engine::CurlTransport transport_{[] { return 0.0; }};
  std::unique_ptr<sdk::backend::LocalBackend> backend_;

 private:
  static inline int counter_ = 0;
  int contents_ = 0;
  std::filesystem::path root_;
};

}  // namespace zq::testing
