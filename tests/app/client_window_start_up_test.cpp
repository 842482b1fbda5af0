// The client's own window, through the client's own start-up: a fresh data folder, the legal
// panel answered by mouse clicks sent through SDL's event queue, as a player's would be, until
// Home. ctest runs it with the other window tests (client_window_offscreen and, where xvfb-run is
// installed, client_window_under_xvfb); without a display or a chosen video driver it is skipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/display/client_display.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "platform/engine/ui/event_system.h"
#include "tests/app/client_process_state.h"
#include "ui/buttons/common_button.h"

namespace zq {
namespace {

// The client with a player at the mouse: each frame, the next button of the list is clicked
// through the window once the pointer would land on it.
class MouseDrivenClient final : public ClientApp {
 public:
  MouseDrivenClient(ClientOptions options, std::vector<std::string> buttons)
      : ClientApp(std::move(options)), buttons_(std::move(buttons)) {}

  size_t Clicked() const { return next_; }

 protected:
  void AfterFrame() override {
    if (next_ == buttons_.size() || Window() == nullptr) return;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) return;
    for (CommonButton* button : Engine().FindObjectsOfType<CommonButton>()) {
      const engine::GameObject& object = button->GetGameObject();
      if (object.Name() != buttons_[next_] || !object.ActiveInHierarchy()) continue;
      engine::Vector2 centre;
      if (!engine::EventSystem::ScreenCenterOf(object, centre)) continue;
      // Only once nothing covers it (a panel still fading in, the waiting box).
      const engine::RaycastResult hit = events->Raycast(centre);
      bool onIt = false;
      for (const engine::GameObject* o = hit.gameObject.Get(); o != nullptr; o = o->Parent()) {
        onIt = onIt || o == &object;
      }
      if (!onIt) continue;
      // As a player would: once it has stood still under the pointer for half a second.
      if (++settledFrames_ < kSettleFrames) return;
      Click(centre);
      ++next_;
      settledFrames_ = 0;
      return;
    }
    settledFrames_ = 0;
  }

 private:
  // The app tests link the display (linked_display.cpp), so it is the window's own.
  engine::DesktopWindow* Window() {
    auto* display = dynamic_cast<ClientDisplay*>(Display());
    return display != nullptr ? display->Window() : nullptr;
  }
  void Click(engine::Vector2 point) {
    float x = 0, y = 0;
    Window()->FromPicture(point.x, point.y, &x, &y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = Window()->Id();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(x);
      e.button.y = static_cast<Sint32>(y);
      SDL_PushEvent(&e);
    }
  }

  static constexpr int kSettleFrames = 30;

  std::vector<std::string> buttons_;
  size_t next_ = 0;
  int settledFrames_ = 0;
};

class ClientWindowStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto set = [](const char* name) {
      const char* v = std::getenv(name);
      return v != nullptr && v[0] != '\0';
    };
    if (!set("DISPLAY") && !set("SDL_VIDEODRIVER")) {
      if (set("ZQ_REQUIRE_DISPLAY")) FAIL() << "no display and no SDL video driver chosen";
      GTEST_SKIP() << "no display: the window tests run on SDL's off-screen driver "
                      "(ctest -R client_window_offscreen)";
    }
    Forget();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zq-client-window-start-up-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    LoggerUtil::SetBackend(backend);
  }
  void TearDown() override {
    Forget();
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
    std::filesystem::remove_all(dataDir_);
  }
  static void Forget() { testing::ForgetClientProcessState(); }
  bool Has(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path dataDir_;
  std::vector<std::string> lines_;
};

TEST_F(ClientWindowStartUpTest, TheMouseAnswersTheLegalPanelAndReachesHome) {
  ClientOptions options;
  options.fast = true;
  options.frames = 4000;
  options.window = true;
  options.width = 270;
  options.height = 480;
  options.dataDir = dataDir_.string();
  // The script only watches: every answer is a click in the window.
  options.scriptSteps = {"wait Home", "quit"};
  options.stepTimeoutSeconds = 60;
  MouseDrivenClient client(options, {"LegalAcceptAll", "LegalAccept"});
  EXPECT_EQ(client.Run(), 0);
  EXPECT_EQ(client.Clicked(), 2u);
  EXPECT_TRUE(Has("Legal: the player's answers are recorded"));
  EXPECT_TRUE(Has("Home reached"));
}

}  // namespace
}  // namespace zq
