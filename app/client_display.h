// zq::ClientDisplay: what the client shows, when asked to: pictures of the frames
// (--screenshots DIR) and the desktop window with the mouse (--window), at --size.
//
// Headless runs without those options make none: nothing is drawn. With --screenshots, a PNG of
// the frame is written after each frame in which a scene was loaded (the moments a screen, a
// popup or an overlay opens or closes once the UI toolkit reports them), and one at exit, named
// by frame number and name: "000042-Init.png", "000300-exit.png". A picture of a screen that
// opens ("<name>-open") waits for the opening to settle: the first frame that changes nothing
// with no loading or waiting overlay over it (one that shows the overlay itself waits only for
// its fade), at most kSettleFrames frames; a close of that screen in the meantime takes it from
// the last frame drawn while it was open. With --window, each frame is drawn and presented when
// the UI changed (an unchanged frame costs no presentation; a resized or uncovered window shows
// the last picture again); the mouse
// enters the event system as pointer events at the picture's points, Escape is the engine's
// Escape key (engine::Input, the device back key) and calls the back-key hook, and closing the
// window asks the client to stop after the frame.
//
//   ClientDisplay display(engine, options);
//   if (auto failure = display.Start()) return *failure;   // no display for --window: 2
//   loop { display.BeforeFrame(); engine.Tick(dt); display.AfterFrame(); }
//   display.AtExit();
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client_options.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/window/desktop_window.h"

namespace zq {

class ClientDisplay {
 public:
  // Screen pixels one notch of the mouse wheel scrolls in the window.
  static constexpr float kWheelNotchPixels = 60.0f;
  // The longest an opening picture waits for the screen to settle.
  static constexpr int kSettleFrames = 180;

  struct Hooks {
    // Escape in the window (after it is reported to engine::Input).
    std::function<void()> backKey;
    // The window was closed.
    std::function<void()> closed;
  };

  ClientDisplay(engine::Engine& engine, const ClientOptions& options, Hooks hooks,
                engine::render::UiRenderer::Options renderOptions);
  ~ClientDisplay();
  ClientDisplay(const ClientDisplay&) = delete;
  ClientDisplay& operator=(const ClientDisplay&) = delete;

  // Whether the options ask for anything to be drawn.
  static bool Wanted(const ClientOptions& options);

  // Opens the window and the screenshots folder. An exit code when it cannot: 2 (with one line
  // on stderr) when there is no display for the window, 1 when the folder cannot be made.
  std::optional<int> Start();
  // Hands the window's input to the event system (before the frame's tick).
  void BeforeFrame();
  // Draws and presents the frame, and writes the screenshot it owes.
  void AfterFrame();
  // The last screenshot.
  void AtExit();

  // A screenshot of the next frame drawn, under this name (the UI toolkit's screens call it).
  void RequestScreenshot(std::string name);
  const std::vector<std::string>& ScreenshotsWritten() const { return written_; }
  engine::render::Picture& Frame() { return frame_; }
  engine::render::UiRenderer& Renderer() { return renderer_; }
  engine::DesktopWindow* Window() { return window_.get(); }

 private:
  void WriteScreenshot(const std::string& name);
  void OnScreenChanged(const std::string& name, bool opened);
  // Whether a loading or waiting overlay other than the screen itself is on the screen.
  static bool OverlayOver(const std::string& screen);

  struct Settling {
    std::string screen;
    int frames = 0;
  };

  engine::Engine& engine_;
  ClientOptions options_;
  Hooks hooks_;
  engine::render::UiRenderer renderer_;
  engine::render::Picture frame_;
  std::unique_ptr<engine::DesktopWindow> window_;
  std::vector<std::string> pending_;
  std::vector<Settling> settling_;
  std::vector<std::string> written_;
  base::EventHandle sceneLoaded_;
  base::EventHandle screenChanged_;
  bool subscribed_ = false;
  bool started_ = false;
};

}  // namespace zq
