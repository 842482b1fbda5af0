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
// The client loads it from its display module (app/client_display_module.h); the tests link it.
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

#include "app/client_display_module.h"
#include "app/client_options.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/window/desktop_window.h"

namespace zq {

class ClientDisplay final : public IClientDisplay {
 public:
  // Screen pixels one notch of the mouse wheel scrolls in the window.
  static constexpr float kWheelNotchPixels = 60.0f;
  // The longest an opening picture waits for the screen to settle.
  static constexpr int kSettleFrames = 180;

  ClientDisplay(engine::Engine& engine, const ClientOptions& options, Hooks hooks,
                engine::render::UiRenderer::Options renderOptions);
  ~ClientDisplay() override;
  ClientDisplay(const ClientDisplay&) = delete;
  ClientDisplay& operator=(const ClientDisplay&) = delete;

  // A ClientDisplayFactory for programs that link the display.
  static std::unique_ptr<IClientDisplay> Make(engine::Engine& engine, const ClientOptions& options,
                                              Hooks hooks, std::vector<std::string> spriteFolders,
                                              std::string* error);

  std::optional<int> Start() override;
  void BeforeFrame() override;
  void AfterFrame() override;
  void AtExit() override;
  // (The UI toolkit's screens call it too.)
  void RequestScreenshot(std::string name) override;
  const std::vector<std::string>& ScreenshotsWritten() const override { return written_; }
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
