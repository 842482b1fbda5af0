/*
 * Checks when the client writes pictures of its frames, how it names them and how a run ends when
 * it cannot draw. Some tests run a whole ClientApp and judge its exit status, frame count and
 * files. The others drive a TestEngine and a ClientDisplay by hand, engine.Step() and then
 * display.AfterFrame(), so that a screen event can be raised at a chosen point of a frame. Picture
 * names start with the six-digit frame number, from which the tests read the timing back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/client_app.h"
#include "app/display/client_display.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/test_engine.h"
#include "ui/manager/ui_manager.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientScreenshotsTest : public ::testing::Test {
 protected:
  // A folder of each test's own: ctest runs them side by side.
  ClientScreenshotsTest()
      : root_(fs::temp_directory_path() /
              (std::string("zq-client-screenshots-") + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // A folder left by an earlier process with the same id would mix its pictures into the sets
    // compared below. root_ is not created here, so a test that writes into it directly makes it
    // first.
    fs::remove_all(root_);
  }
  ~ClientScreenshotsTest() override { fs::remove_all(root_); }

  ClientOptions Options() {
    ClientOptions o;
    o.fast = true;
    // The run ends by itself after 40 frames, hence the 000040 in the exit picture's name.
    o.frames = 40;
    o.dataDir = (root_ / "data").string();
    o.width = 90;
    o.height = 160;
    return o;
  }

  std::set<std::string> Files(const fs::path& dir) {
    std::set<std::string> out;
    // A missing folder gives the empty set; directory_iterator would throw on it.
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
  }

  fs::path root_;
};

TEST_F(ClientScreenshotsTest, WritesOnSceneLoadsAndAtExitAtTheAskedSize) {
  ClientOptions o = Options();
  o.screenshotsDir = (root_ / "shots").string();
  ClientApp app(o);
  EXPECT_EQ(app.Run(), 0);
  std::set<std::string> files = Files(o.screenshotsDir);
  // The first scene loads in the first frame; the exit picture carries the last frame's number.
  EXPECT_TRUE(files.count("000001-Splash.png")) << ::testing::PrintToString(files);
  EXPECT_TRUE(files.count("000040-exit.png")) << ::testing::PrintToString(files);
  std::optional<engine::render::Picture> exit =
      engine::render::Picture::ReadPng((fs::path(o.screenshotsDir) / "000040-exit.png").string());
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->Width(), 90);
  EXPECT_EQ(exit->Height(), 160);
}

TEST_F(ClientScreenshotsTest, EachScreenOpeningOrClosingGetsItsPicture) {
  ClientOptions o = Options();
  o.screenshotsDir = (root_ / "shots").string();
  engine::TestEngine engine;
  ClientDisplay display(engine, o, {}, {});
  ASSERT_FALSE(display.Start());
  engine.Step();
  // Both events fall in frame 1, yet the popup raised first is written second: 000001 for the
  // closing, 000002 for the opening.
  UIManager::OnScreenChanged.Raise("Generic1ButtonPopup", true);
  UIManager::OnScreenChanged.Raise("LoadingScreen", false);
  display.AfterFrame();
  // A closing is taken at once; an opening once a frame changes nothing.
  EXPECT_EQ(display.ScreenshotsWritten().size(), 1u);
  engine.Step();
  display.AfterFrame();
  EXPECT_EQ(display.ScreenshotsWritten().size(), 2u);
  // Closed before it settled, a screen gets both pictures in the frame it closes.
  UIManager::OnScreenChanged.Raise("Generic2ButtonsPopup", true);
  // This step separates the two events, so the opening has waited since frame 2 when the closing
  // comes in frame 3; one AfterFrame then writes both as 000003.
  engine.Step();
  UIManager::OnScreenChanged.Raise("Generic2ButtonsPopup", false);
  display.AfterFrame();
  std::set<std::string> files = Files(o.screenshotsDir);
  EXPECT_EQ(files,
            (std::set<std::string>{
                "000001-LoadingScreen-close.png", "000002-Generic1ButtonPopup-open.png",
                "000003-Generic2ButtonsPopup-open.png", "000003-Generic2ButtonsPopup-close.png"}));
}

// A popup that opens under the waiting overlay, fading out as the server answers, is taken once
// the overlay is gone and the frame stands still, not mid-fade.
TEST_F(ClientScreenshotsTest, AnOpeningIsTakenOnceNoOverlayCoversItAndTheFrameStandsStill) {
  ClientOptions o = Options();
  o.screenshotsDir = (root_ / "shots").string();
  engine::TestEngine engine;
  ClientDisplay display(engine, o, {}, {});
  ASSERT_FALSE(display.Start());
  UIManager* ui = UIManager::Create();
  engine.Step();
  ui->ShowWaitingToServerScreen();
  UIManager::OnScreenChanged.Raise("LegalPanel", true);
  int hiddenAt = -1;
  // The overlay covers the panel for the first 60 rounds; the other 60 leave time for its fade and
  // for the frame to settle.
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 60) ui->HideWaitingToServerScreen();
    // Looked at before the step, so hiddenAt is the number of the last finished frame when the
    // overlay is first seen gone.
    if (hiddenAt < 0 && frame > 60 && !ui->IsWaitingToServerScreenVisible()) {
      hiddenAt = engine.FrameCount();
    }
    engine.Step();
    display.AfterFrame();
  }
  // Still -1 if the overlay never went away, and the comparison below would then pass for any
  // picture.
  ASSERT_GT(hiddenAt, 0);
  std::string open;
  for (const std::string& path : display.ScreenshotsWritten()) {
    if (path.find("LegalPanel-open") != std::string::npos) open = fs::path(path).filename();
  }
  ASSERT_FALSE(open.empty()) << ::testing::PrintToString(display.ScreenshotsWritten());
  // The first six characters are the frame: 000085-LegalPanel-open.png would give 85.
  EXPECT_GE(std::stoi(open.substr(0, 6)), hiddenAt) << open;
  engine::Destroy(&ui->GetGameObject());
  engine.Step();
}

TEST_F(ClientScreenshotsTest, HeadlessRunDrawsNothing) {
  ClientApp app(Options());
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.Display(), nullptr);
}

TEST_F(ClientScreenshotsTest, FolderThatCannotBeMadeIsFatal) {
  fs::create_directories(root_);
  {
    // A plain file in the place of a parent folder makes creating "shots" fail whatever the user's
    // permissions.
    std::FILE* f = std::fopen((root_ / "file").string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  ClientOptions o = Options();
  o.screenshotsDir = (root_ / "file" / "shots").string();
  ClientApp app(o);
  EXPECT_EQ(app.Run(), 1);
  // No frame has run, so the failure ends the run at start and not at the first picture.
  EXPECT_EQ(app.FramesRun(), 0);
}

TEST_F(ClientScreenshotsTest, WindowWithoutDisplayEndsWithUsageStatus) {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as unset. With a real display the window could open and the status
  // would not be 2.
  if (display != nullptr && display[0] != '\0') GTEST_SKIP() << "a display is set";
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) GTEST_SKIP() << "a display is set";
  ClientOptions o = Options();
  o.window = true;
  ClientApp app(o);
  EXPECT_EQ(app.Run(), 2);
  EXPECT_EQ(app.FramesRun(), 0);
}

}  // namespace
}  // namespace zq
