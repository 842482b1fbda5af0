// The desktop window through SDL: ctest runs this on SDL's off-screen video driver
// (client_window_offscreen), which needs no X server, and again under xvfb-run where it is
// installed (client_window_under_xvfb). Without a display or a chosen video driver it is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/display/client_display.h"
#include "platform/engine/device/application.h"
#include "platform/engine/render/picture_compare.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_components.h"

namespace zq {
namespace {

// Size of the rendered picture in pixels. The window may be larger, and the tests work out their
// positions from these two numbers: the resized window below is 2 * 270 + 100 = 640 by 2 * 480 =
// 960.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// Holds one canvas with a background and a button, shown by a real ClientDisplay. Clicks, the back
// key and closing are counted in plain integers, so a test pushes SDL events, runs a frame and
// reads the counters.
class ClientWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A variable that is set but empty counts as not set.
    auto set = [](const char* name) {
      const char* v = std::getenv(name);
      return v != nullptr && v[0] != '\0';
    };
    // Both macros return from SetUp before the display is made. TearDown still runs then, with
    // display_ null. ZQ_REQUIRE_DISPLAY turns the silent skip into a failure.
    if (!set("DISPLAY") && !set("SDL_VIDEODRIVER")) {
      if (set("ZQ_REQUIRE_DISPLAY")) FAIL() << "no display and no SDL video driver chosen";
      GTEST_SKIP() << "no display: the window test runs on SDL's off-screen driver "
                      "(ctest -R client_window_offscreen)";
    }
    engine::Device::Reset();
    engine::RegisterUiComponents();
    engine::EventSystem::Ensure();
    engine::GameObject* canvas = engine_.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* background = engine_.CreateGameObject("Background", canvas);
    auto* rt = background->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    background->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.2f, 0.25f, 1));
    button_ = engine_.CreateGameObject("Play", canvas);
    auto* brt = button_->AddComponent<engine::RectTransform>();
    brt->SetSizeDelta({500, 200});
    brt->SetAnchoredPosition({0, -300});
    button_->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.7f, 0.3f, 1));
    button_->AddComponent<engine::Button>()->OnClick().Add([this] { ++clicks_; });

    options_.window = true;
    options_.width = kWidth;
    options_.height = kHeight;
    ClientDisplay::Hooks hooks;
    hooks.backKey = [this] { ++backKeys_; };
    hooks.closed = [this] { ++closes_; };
    display_ = std::make_unique<ClientDisplay>(engine_, options_, hooks,
                                               engine::render::UiRenderer::Options{});
    // An empty optional means the display started; otherwise the assertion prints the error and
    // the test body is not run. The frame after it lets the tests find the button laid out and the
    // window painted.
    ASSERT_EQ(display_->Start(), std::nullopt);
    Frame();
  }
  void TearDown() override {
    // The display goes first, while the engine and the device state it was started with are still
    // there.
    display_.reset();
    engine::Device::Reset();
  }

  // Runs one whole frame with the display's two halves around the engine's tick. A pushed SDL
  // event needs one such frame before its effect can be checked.
  void Frame() {
    display_->BeforeFrame();
    engine_.Tick(1.0f / 60.0f);
    display_->AfterFrame();
  }

  // A left click at a pixel of the picture, through SDL's event queue.
  void Click(float px, float py) {
    // SDL events carry window positions, so the picture's pixel is converted first. In the 640
    // wide window with its bars of 50, picture x 5 lies at window x 60.
    float x = 0, y = 0;
    display_->Window()->FromPicture(px, py, &x, &y);
    // Press and release are queued together and reach the display in the same frame, which must
    // still count as one click.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = display_->Window()->Id();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(x);
      e.button.y = static_cast<Sint32>(y);
      SDL_PushEvent(&e);
    }
    Frame();
  }

  engine::Vector2 ButtonCentre() {
    engine::Vector2 p;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(engine::EventSystem::ScreenCenterOf(*button_, p));
    return p;
  }

  // Declared before display_, which is built on it, so it is also destroyed after it.
  engine::TestEngine engine_;
  ClientOptions options_;
  std::unique_ptr<ClientDisplay> display_;
  engine::GameObject* button_ = nullptr;
  int clicks_ = 0;
  int backKeys_ = 0;
  int closes_ = 0;
};

TEST_F(ClientWindowTest, ClickOnTheButtonRunsItsHandler) {
  const engine::Vector2 centre = ButtonCentre();
  Click(centre.x, centre.y);
  EXPECT_EQ(clicks_, 1);
  // Off the button: nothing.
  Click(10, 10);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ClientWindowTest, WindowShowsTheRenderersPicture) {
  // SetUp has already run a frame, so the window has something to read back. These are the
  // window's own pixels, compared with the frame the display holds.
  engine::render::Picture shown = display_->Window()->ReadBack();
  ASSERT_TRUE(shown.Valid());
  engine::render::PictureDifference d =
      engine::render::ComparePictures(display_->Frame(), shown, 2);
  EXPECT_TRUE(d.Same()) << d.Describe();
}

TEST_F(ClientWindowTest, OnlyAChangedFramePresents) {
  engine::DesktopWindow& window = *display_->Window();
  Frame();  // the canvases' first layout settles
  // Later counts are compared with this one, since SetUp and the settling frame may have presented
  // already.
  const int64_t before = window.Presentations();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(window.Presentations(), before) << "idle frames presented";

  // One changed colour must cost exactly one presentation, and the window must then show the new
  // frame.
  button_->GetComponent<engine::Image>()->SetColor(engine::Color(0.9f, 0.1f, 0.1f, 1));
  Frame();
  EXPECT_EQ(window.Presentations(), before + 1);
  engine::render::PictureDifference d =
      engine::render::ComparePictures(display_->Frame(), window.ReadBack(), 2);
  EXPECT_TRUE(d.Same()) << d.Describe();
}

TEST_F(ClientWindowTest, ResizedWindowLetterboxesAndStillHitsTheButton) {
  SDL_Window* window = SDL_GetWindowFromID(display_->Window()->Id());
  // The height allows a scale of 960 / 480 = 2, the width 640 / 270 = 2.37. The smaller one fits
  // the whole picture, which becomes 540 wide and leaves 100 pixels for the bars.
  SDL_SetWindowSize(window, 2 * kWidth + 100, 2 * kHeight);
  Frame();
  Frame();
  // The pixel positions below hold just for this width, so the test stops here if the window did
  // not take it.
  ASSERT_EQ(display_->Window()->Width(), 2 * kWidth + 100);
  engine::render::Picture shown = display_->Window()->ReadBack();
  // Bars of 50 pixels left and right, the picture scaled twice between them.
  EXPECT_EQ(shown.At(20, kHeight).r, 0);
  EXPECT_EQ(shown.At(2 * kWidth + 80, kHeight).r, 0);
  // Back from window to picture: (60 - 50) / 2 = 5 and 20 / 2 = 10.
  EXPECT_EQ(shown.At(60, 20), display_->Frame().At(5, 10));
  const engine::Vector2 centre = ButtonCentre();
  Click(centre.x, centre.y);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ClientWindowTest, TheWheelAndAMouseDragScrollAScrollView) {
  // A 600 x 600 view in the middle of a canvas over the others, its 3000 high content's top at
  // the view's top.
  engine::GameObject* lists = engine_.CreateGameObject("Lists");
  lists->AddComponent<engine::RectTransform>();
  auto* canvas = lists->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(1);
  engine::GameObject* view = engine_.CreateGameObject("View", lists);
  view->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 600});
  view->AddComponent<engine::Image>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = engine_.CreateGameObject("Content", view);
  auto* rows = content->AddComponent<engine::RectTransform>();
  // Anchors and pivot share the middle of the top edge, so an anchored y of 0 is the unscrolled
  // state and scrolling down the rows makes y grow.
  rows->SetAnchors({0.5f, 1}, {0.5f, 1});
  rows->SetPivot({0.5f, 1});
  rows->SetSizeDelta({600, 3000});
  content->AddComponent<engine::Image>()->SetColor(engine::Color(0.8f, 0.6f, 0.2f, 1));
  scroll->SetContent(rows);
  scroll->SetHorizontal(false);
  scroll->SetMovementType(engine::MovementType::Clamped);
  // Without inertia the content stops with the input, so the position after one frame is exactly
  // the distance scrolled.
  scroll->SetInertia(false);
  Frame();
  engine::Vector2 centre;
  ASSERT_TRUE(engine::EventSystem::ScreenCenterOf(*view, centre));
  // Positions are in canvas units and mouse moves in pixels. At a scale factor of 0.5, for
  // example, 30 pixels would be 60 units.
  const float unitsPerPixel = 1.0f / canvas->ScaleFactor();
  float x = 0, y = 0;
  display_->Window()->FromPicture(centre.x, centre.y, &x, &y);

  // One notch towards the user: the rows below come in.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = display_->Window()->Id();
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  wheel.wheel.mouseX = static_cast<Sint32>(x);
  wheel.wheel.mouseY = static_cast<Sint32>(y);
  SDL_PushEvent(&wheel);
  Frame();
  const float afterWheel = rows->AnchoredPosition().y;
  EXPECT_NEAR(afterWheel, ClientDisplay::kWheelNotchPixels * unitsPerPixel, 0.5f);

  // Press, move 40 pixels up the window, release: the content follows the mouse.
  auto button = [&](Uint32 type, float px, float py) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = display_->Window()->Id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(px);
    e.button.y = static_cast<Sint32>(py);
    SDL_PushEvent(&e);
  };
  // Window pixels for one picture pixel, so that the drag is 40 picture pixels long whatever size
  // the window opened at.
  const float scale = static_cast<float>(display_->Window()->Height()) / kHeight;
  button(SDL_MOUSEBUTTONDOWN, x, y);
  for (int step = 1; step <= 4; ++step) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = display_->Window()->Id();
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = static_cast<Sint32>(x);
    motion.motion.y = static_cast<Sint32>(y - 10.0f * scale * static_cast<float>(step));
    SDL_PushEvent(&motion);
  }
  // Released where the last move ended, so the release adds no distance of its own.
  button(SDL_MOUSEBUTTONUP, x, y - 40.0f * scale);
  Frame();
  // The drag begins at the first move, 10 pixels in (the drag threshold), and the content
  // follows the mouse from there.
  EXPECT_NEAR(rows->AnchoredPosition().y - afterWheel, 30.0f * unitsPerPixel, 0.5f);
  EXPECT_FALSE(scroll->IsDragging());
  // The Play button on the canvas below must not have taken the drag for a click.
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ClientWindowTest, EscapeIsTheBackKeyAndClosingAsksToStop) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = display_->Window()->Id();
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  Frame();
  EXPECT_EQ(backKeys_, 1);
  // Checked before the next frame, because a key counts as going down just in the frame that
  // received it.
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Input::kEscape));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frame();
  EXPECT_EQ(closes_, 1);
}

}  // namespace
}  // namespace zq
