// The command line of zq-client.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/time.h"

namespace zq {

struct ClientOptions {
  // Stop after this many frames (none: run until stopped).
  std::optional<int64_t> frames;
  // Fixed frames of 1/60 s, run back to back without waiting for the wall clock.
  bool fast = false;
  // Preferences, bundle cache and local backend state.
  std::string dataDir;
  // "local" (the embedded backend, the default) or "rest" (the backend service's REST API).
  std::string backend = "local";
  // With "rest": the base URL ("{titleId}" is replaced by the title id) and the title id. Empty:
  // the deployment settings "backend.baseUrl" and the server environment's title id.
  std::string backendUrl;
  std::string titleId;
  // A PNG of the frame in this folder each time a screen, popup or overlay opens or closes, and
  // one at exit (empty: none).
  std::string screenshotsDir;
  // The size of the pictures and of the window at start, in pixels.
  int width = 540;
  int height = 960;
  // Shows the frames in a desktop window with the mouse as the pointer.
  bool window = false;
  // The window was not asked for but chosen because a display is there (a bare run): when it
  // cannot open, the run goes on headless instead of stopping.
  bool windowIfPossible = false;
  // Never opens the window, even on a bare run with a display.
  bool headless = false;
  // A scripted session: the steps of --script FILE, then those of --wait, --tap and --quit, in
  // order ("wait NAME", "tap NAME", "quit"; see client_script.h), each given --step-timeout
  // seconds of game time.
  std::string scriptFile;
  std::vector<std::string> scriptSteps;
  double stepTimeoutSeconds = 60.0;
  // Development builds: the Init scene opens the developer options before the login.
  bool devOptions = false;
  // The embedded backend starts new players on the tutorial's chapters. The command line turns it
  // on unless --no-tutorial is given; options built in code (the flow tests) leave it off.
  bool tutorial = false;
  // Development builds: the developer diagnostics' report at the end of the run.
  bool diagnostics = false;
  bool help = false;
  // The UTC date the run starts at, running on with real time (none: the system's date). Set in
  // code only, by runs that must see the same dates whenever they happen (the client-run tests:
  // countdowns and the day of the week on their pictures).
  std::optional<base::TimePoint> utcStart;
};

struct ClientOptionsParse {
  ClientOptions options;
  std::string error;  // empty when the command line was understood
};

// `environment` looks up XDG_DATA_HOME and HOME for the default data folder, and DISPLAY and
// WAYLAND_DISPLAY: a bare run (no window, pictures, script or frame limit asked for, nor
// --headless) opens the window when a display is there.
ClientOptionsParse ParseClientOptions(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& environment);

std::string ClientUsage();

}  // namespace zq
