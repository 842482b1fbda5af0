// zq::IClientDisplay: what the client shows when asked to (--screenshots DIR, --window), and
// the module it lives in.
//
// The drawing (cairo, pango, librsvg) and the window (SDL2) are kept out of the executable: a
// headless run never maps their libraries. The display is made by the shared module
// kDisplayModuleName, built and installed beside zq-client and loaded the first time a run asks
// for pictures or a window; the module finds the engine, the UI and the rest of the client in the
// executable. Programs that link the display themselves (the tests) hand ClientApp a factory
// instead (ClientApp::SetDisplayFactory).
//
//   std::string error;
//   std::unique_ptr<IClientDisplay> display = LoadClientDisplay(engine, options, hooks, folders,
//                                                               &error);
//   if (!display) ... error says why (the module is missing, or does not load)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client_options.h"
#include "platform/engine/engine.h"

namespace zq {

class IClientDisplay {
 public:
  struct Hooks {
    // Escape in the window (after it is reported to engine::Input).
    std::function<void()> backKey;
    // The window was closed.
    std::function<void()> closed;
  };

  virtual ~IClientDisplay() = default;

  // Whether the options ask for anything to be drawn.
  static bool Wanted(const ClientOptions& options) {
    return options.window || !options.screenshotsDir.empty();
  }

  // Opens the window and the screenshots folder. An exit code when it cannot: 2 (with one line
  // on stderr) when there is no display for the window, 1 when the folder cannot be made.
  virtual std::optional<int> Start() = 0;
  // Hands the window's input to the event system (before the frame's tick).
  virtual void BeforeFrame() = 0;
  // Draws and presents the frame, and writes the screenshot it owes.
  virtual void AfterFrame() = 0;
  // The last screenshot.
  virtual void AtExit() = 0;
  // A screenshot of the next frame drawn, under this name.
  virtual void RequestScreenshot(std::string name) = 0;
  virtual const std::vector<std::string>& ScreenshotsWritten() const = 0;
};

// Makes the display: the sprites are read from `spriteFolders`.
using ClientDisplayFactory = std::function<std::unique_ptr<IClientDisplay>(
    engine::Engine& engine, const ClientOptions& options, IClientDisplay::Hooks hooks,
    std::vector<std::string> spriteFolders, std::string* error)>;

// The module's file name, looked for in the executable's folder.
inline constexpr const char* kDisplayModuleName = "libzq_display.so";
// The function the module exports, of type ClientDisplayMaker.
inline constexpr const char* kDisplayModuleEntry = "zq_make_client_display";
using ClientDisplayMaker = IClientDisplay* (*)(engine::Engine& engine, const ClientOptions& options,
                                               IClientDisplay::Hooks hooks,
                                               std::vector<std::string> spriteFolders);

// The display from the module beside the executable (loaded once, kept for the process); null
// with the reason in `error` when the module is missing or does not load.
std::unique_ptr<IClientDisplay> LoadClientDisplay(engine::Engine& engine,
                                                  const ClientOptions& options,
                                                  IClientDisplay::Hooks hooks,
                                                  std::vector<std::string> spriteFolders,
                                                  std::string* error);

}  // namespace zq
