// zq-client's exit status and its start-up warnings, on real runs of the client.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/client_diagnostics.h"
#include "app/data_folder.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "platform/sdk/backend/local_backend.h"

namespace zq {
namespace {

// A loopback port with nothing listening: bound, read, then closed.
int UnusedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ::close(fd);
  return ntohs(address.sin_port);
}

class ClientExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetProcessState();
    dataDir_ =
        std::filesystem::temp_directory_path() / ("zq-client-exit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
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

  ClientOptions Options(int64_t frames) const {
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.dataDir = dataDir_.string();
    return options;
  }

  std::filesystem::path dataDir_;
};

TEST_F(ClientExitTest, ALoginThatFailsAtStartEndsTheRunAsFatal) {
  // The local backend cannot open its player store where a folder stands in its way.
  std::filesystem::create_directories(dataDir_ / sdk::backend::LocalBackend::kDatabaseFileName);
  engine::Log::Capture log;
  ClientApp app(Options(1200));
  EXPECT_EQ(app.Run(), static_cast<int>(ClientExitCode::kFatal));
  EXPECT_LT(app.FramesRun(), 1200);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "exit code 1: the start-up's login step failed"));
}

TEST_F(ClientExitTest, AnUnreachableBackendEndsTheRunWithTheConnectionErrorCode) {
  ClientOptions options = Options(60 * 120);
  options.backend = "rest";
  options.backendUrl = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort());
  options.titleId = "T1";
  engine::Log::Capture log;
  ClientApp app(options);
  EXPECT_EQ(app.Run(), static_cast<int>(ClientExitCode::kConnectionError));
  // The retries wait 4 + 6 + 8 + 10 + 12 s of frame time before the popup.
  EXPECT_GT(app.FramesRun(), 60 * 40);
  EXPECT_LT(app.FramesRun(), 60 * 120);
  // The line names the address that was tried.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "exit code 3: the backend at " + options.backendUrl + " could not"));
}

TEST_F(ClientExitTest, WhatCannotWorkIsRefusedAtStartWithALineSayingWhy) {
  const std::filesystem::path folder = dataDir_ / "script-folder";
  std::filesystem::create_directories(folder);
  struct Case {
    const char* what;
    std::function<void(ClientOptions&)> set;
    ClientExitCode code;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a folder as the script", [&](ClientOptions& o) { o.scriptFile = folder.string(); },
       ClientExitCode::kScript, "is a folder, not a file of steps"},
      // Nobody, root included, creates files in a process's /proc folder.
      {"a data folder that cannot be written", [](ClientOptions& o) { o.dataDir = "/proc/self"; },
       ClientExitCode::kFatal, "the data folder '/proc/self' cannot be written"},
      {"the REST backend without an address", [](ClientOptions& o) { o.backend = "rest"; },
       ClientExitCode::kUsage, "--backend rest needs the API's address"},
  };
  for (const Case& c : cases) {
    ForgetProcessState();
    ClientOptions options = Options(600);
    c.set(options);
    engine::Log::Capture log;
    ::testing::internal::CaptureStderr();
    int code = 0;
    int64_t frames = 0;
    {
      ClientApp app(options);
      code = app.Run();
      frames = app.FramesRun();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, static_cast<int>(c.code)) << c.what;
    EXPECT_EQ(frames, 0) << c.what;
    EXPECT_NE(err.find(c.line), std::string::npos) << c.what << ": " << err;
    // No start-up step is blamed for it.
    EXPECT_FALSE(log.Contains("step failed")) << c.what;
  }
}

TEST_F(ClientExitTest, AHeadlessRunWithoutAScriptSaysHowToSeeOrDriveTheClient) {
  struct Case {
    std::function<void(ClientOptions&)> set;
    bool hint;
  };
  const std::vector<Case> cases = {
      {[](ClientOptions&) {}, true},
      {[](ClientOptions& o) { o.scriptSteps = {"quit"}; }, false},
      {[&](ClientOptions& o) { o.screenshotsDir = (dataDir_ / "shots").string(); }, false},
  };
  for (const Case& c : cases) {
    ForgetProcessState();
    ClientOptions options = Options(2);
    c.set(options);
    ::testing::internal::CaptureStderr();
    {
      ClientApp app(options);
      EXPECT_EQ(app.Run(), 0);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("--window shows it") != std::string::npos, c.hint) << err;
  }
}

TEST_F(ClientExitTest, TheFirstExitRequestWins) {
  ClientApp app(Options(600));
  app.RequestExit(ClientExitCode::kConnectionError, "first");
  app.RequestExit(ClientExitCode::kFatal, "second");
  EXPECT_EQ(app.Run(), static_cast<int>(ClientExitCode::kConnectionError));
  EXPECT_EQ(app.FramesRun(), 0);  // asked before the first frame
}

TEST(DataFolderTest, KeepsTheDeviceIdWhereItIsStoredOrCanBeWritten) {
  const std::filesystem::path writable =
      std::filesystem::temp_directory_path() / ("zq-data-folder-" + std::to_string(::getpid()));
  std::filesystem::create_directories(writable);
  EXPECT_TRUE(DataFolderKeepsDeviceId(writable));
  EXPECT_TRUE(std::filesystem::is_empty(writable));  // the probe leaves nothing behind
  std::filesystem::remove_all(writable);
  // Nobody, root included, creates files in a process's /proc folder.
  EXPECT_FALSE(DataFolderKeepsDeviceId("/proc/self"));
  EXPECT_FALSE(DataFolderKeepsDeviceId(writable / "missing"));
}

TEST_F(ClientExitTest, RestBackendOnAFolderThatCannotKeepTheDeviceIdSaysSoAtStart) {
  ClientOptions options = Options(1);
  options.backend = "rest";
  options.backendUrl = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort());
  options.titleId = "T1";
  options.dataDir = "/proc/self";
  engine::Log::Capture log;
  {
    ClientApp app(options);
    EXPECT_EQ(app.Run(), static_cast<int>(ClientExitCode::kClean));  // and it goes on
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "every start logs in as a new player"));

  // Writable, or with the id stored already: no such line.
  for (bool stored : {false, true}) {
    ForgetProcessState();
    if (stored) std::ofstream(dataDir_ / "device_id") << "0123456789abcdef0123456789abcdef\n";
    log.Clear();
    options.dataDir = dataDir_.string();
    ClientApp app(options);
    app.Run();
    EXPECT_FALSE(log.Contains("new player")) << stored;
  }
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// Development builds: --diagnostics is understood, --help says how to run the diagnostics, and a
// client run ends with the server-calls log's report (the caller registers nothing, so it is
// empty with a total of 0), the bundle debugger's view of the client's own bundle cache, and the
// card-power table of the catalog it loaded.
TEST_F(ClientExitTest, ADiagnosticsRunReportsItsServerCallsBundlesAndCardPower) {
  ASSERT_TRUE(ClientDiagnosticsBuilt()) << "the tests run on a development build";
  const ClientOptionsParse parsed =
      ParseClientOptions({"--diagnostics", "--fast"}, [](const char*) { return nullptr; });
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_TRUE(parsed.options.diagnostics);
  EXPECT_NE(ClientUsage().find("--diagnostics"), std::string::npos);
  EXPECT_NE(ClientUsage().find("zq_tooling_tests"), std::string::npos);

  {
    ClientOptions options = Options(900);
    options.diagnostics = true;
    ClientApp app(options);
    EXPECT_EQ(app.Run(), 0);
    const std::string& report = app.DiagnosticsReport();
    // The cloud-script caller registers nothing in the log, so it is empty with a total of 0.
    EXPECT_EQ(report.rfind("server calls: 0, total bytes: 0\n", 0), 0u) << report;
    // The bundle debugger sees the bundles the start-up asked for, loaded.
    EXPECT_NE(report.find("  bundle ui loaded\n"), std::string::npos) << report;
    EXPECT_EQ(report.find(" not loaded\n"), std::string::npos) << report;
    // Then the power table of the loaded catalog: its header and 120 rows.
    const size_t table = report.find("frame\tmetal\trank\tlevel\tavarage power\n");
    ASSERT_NE(table, std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin() + table, report.end(), '\n'), 121);
  }

  // Without the option nothing is reported.
  ForgetProcessState();
  ClientApp plain(Options(60));
  EXPECT_EQ(plain.Run(), 0);
  EXPECT_TRUE(plain.DiagnosticsReport().empty());
}

}  // namespace
}  // namespace zq
