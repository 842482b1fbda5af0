// A backend connection for flow tests: the fake-clock engine, a transport the engine pumps, the
// local backend on a fresh data folder, the web request system, and a project container that
// binds them with a recording waiting screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/cloudscript/i_waiting_screen.h"
#include "backend/transport/web_request_system.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"
#include "server/game_server.h"
#include "tests/backend/transport/transport_fakes.h"

namespace zq::testing {

class RecordingWaitingScreen final : public IWaitingScreen {
 public:
  void ShowWaitingToServerScreen() override { ++shows; }
  void HideWaitingToServerScreen() override { ++hides; }
  int shows = 0;
  int hides = 0;
};

class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("zq_backend_fixture_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(folder_);
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    MakeBackend();
  }

  void TearDown() override {
    system_->OnAppRestart();
    ObjectPool::Clear();
    Containers::Reset();
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // A new local backend on the same data folder (a second run of the client), with the
  // containers bound afresh.
  void MakeBackend() {
    backend_ = std::make_shared<sdk::backend::LocalBackend>(
        sdk::backend::LocalBackendSettings{
            folder_, contentFolder_, "LOCAL", {}, newPlayersPlayTutorial_},
        transport_, [this] { return nowMillis_; });
    // The embedded backend answers the game's functions as the client's own does.
    RegisterGameServer(*backend_);
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(system_);
    project->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
    project->Bind<IWaitingScreen>().FromInstance(waiting_);
    Containers::Reset();
    Containers::SetProject(project);
  }

  void LogInForTest(const std::string& customId = "tester") {
    bool done = false;
    backend_->LoginWithCustomID(
        {.CustomId = customId, .CreateAccount = true},
        [&](const sdk::backend::LoginResult&) { done = true; },
        [&](const sdk::backend::Error& e) { FAIL() << e.ToString(); });
    ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 1.0));
  }

  static inline int counter_ = 0;
  std::filesystem::path folder_;
  // The server's content (title.json); a fixture may point it elsewhere before SetUp.
  std::filesystem::path contentFolder_ = "content/server";
  // Whether new players start on the tutorial (and with its first match's box); set before SetUp.
  bool newPlayersPlayTutorial_ = false;
  int64_t nowMillis_ = 1704067200000;
  engine::TestEngine engine_;
  ManualTransport transport_;
  std::shared_ptr<WebRequestSystem> system_ =
      std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), transport_);
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
  std::shared_ptr<RecordingWaitingScreen> waiting_ = std::make_shared<RecordingWaitingScreen>();
};

}  // namespace zq::testing
