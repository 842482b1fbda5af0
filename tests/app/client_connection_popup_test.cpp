// The connection-error popup of the running client: in the window the player answers it, so the
// last retry shows it on screen and the run goes on; headless (client_exit_test) it ends the run.
// Runs under ctest on SDL's off-screen video driver (client_window_offscreen).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

int ClosedLoopbackPort() {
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

void ForgetProcessState() {
  Containers::Reset();
  UniqueInstanceLocator::ClearAll();
  ObjectPool::Clear();
  DS_Net_UserData::ResetDeviceIdForTesting();
  engine::Device::Reset();
}

TEST(ClientWindowConnectionTest, TheLastRetryShowsTheRestartPopupInTheWindow) {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if ((display == nullptr || *display == '\0') && (driver == nullptr || *driver == '\0')) {
    GTEST_SKIP() << "no display: runs on SDL's off-screen driver (ctest -R client_window)";
  }
  ForgetProcessState();
  const fs::path root =
      fs::temp_directory_path() / ("zq-connection-popup-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");
  ClientOptions options;
  options.fast = true;
  // The retries wait 4 + 6 + 8 + 10 + 12 s of frame time; a minute is well past the last.
  options.frames = 60 * 60;
  options.dataDir = (root / "data").string();
  options.screenshotsDir = (root / "pictures").string();
  options.window = true;
  options.backend = "rest";
  options.backendUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  options.titleId = "T1";
  engine::Log::Capture log;
  int status = 0;
  {
    ClientApp app(options);
    status = app.Run();
  }
  // The popup waits for the player: the run ends at its frame limit, not on the error.
  EXPECT_EQ(status, static_cast<int>(ClientExitCode::kClean));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "stopping with exit code 3"));
  std::string exitPicture;
  bool popupPicture = false;
  for (const auto& entry : fs::directory_iterator(root / "pictures")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("-ConnectionIssuePopup-open.png")) popupPicture = true;
    if (name.ends_with("-exit.png")) exitPicture = entry.path().string();
  }
  EXPECT_TRUE(popupPicture);
  ASSERT_FALSE(exitPicture.empty());
  std::string error;
  std::optional<engine::render::Picture> picture =
      engine::render::Picture::ReadPng(exitPicture, &error);
  ASSERT_TRUE(picture) << error;
  engine::testing_render::ExpectMatchesGolden(
      *picture,
      std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/connection_error_popup_window.png");
  ForgetProcessState();
  fs::remove_all(root);
}

}  // namespace
}  // namespace zq
