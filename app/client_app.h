// zq::ClientApp: the client's main loop around the engine.
//
// Run() boots (Boot, which the game's wiring extends), then ticks the engine at 60 frames per
// second on the wall clock, or back to back with a fixed delta in fast mode, until the frame
// limit is reached or a stop is requested (RequestStop, or SIGINT / SIGTERM through
// InstallStopSignals). A stop takes effect after the current frame.
//
// The exit status tells how the run ended (ClientExitCode, listed by --help): a clean end, a
// fatal error (the data folder can't be made, the backend login fails at start, or RequestExit
// with kFatal from the game's wiring), a command line it didn't understand, or a connection
// error (the backend stayed unreachable after every retry), or a scripted step that never came
// (a scripted session, ClientScript, taps buttons and waits for screens by name).
#pragma once

#include "platform/engine/prefs/preferences.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>

#include "app/client_display_module.h"
#include "app/client_options.h"
#include "app/client_script.h"
#include "base/event.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"

namespace zq {

class IConnectionIssueOverlay;

// zq-client's exit status.
enum class ClientExitCode : int {
  kClean = 0,            // the frame limit, Ctrl-C, SIGTERM or RequestStop
  kFatal = 1,            // a fatal error: the client could not go on
  kUsage = 2,            // the command line was not understood
  kConnectionError = 3,  // the backend could not be reached after every retry
  kScript = 4,           // a scripted step never came, or the script could not be read
};

class ClientApp {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // A frame after a stall (a debugger, a suspended process) counts at most this long.
  static constexpr double kMaxFrameSeconds = 0.25;

  explicit ClientApp(ClientOptions options);
  virtual ~ClientApp();
  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  // Returns the process exit code.
  int Run();
  // How runs that ask for pictures or a window make their display; without one, it is loaded
  // from the display module beside the executable.
  static void SetDisplayFactory(ClientDisplayFactory factory);
  void RequestStop() { stop_requested_ = true; }
  // Ends the run after the current frame with `code`, logging `reason`; the first request wins.
  void RequestExit(ClientExitCode code, std::string_view reason);
  std::optional<ClientExitCode> ExitRequested() const { return exit_code_; }
  int64_t FramesRun() const { return frames_run_; }
  // With --diagnostics (development builds): the report printed at the end of the run.
  const std::string& DiagnosticsReport() const { return diagnostics_report_; }

  const ClientOptions& Options() const { return options_; }
  // The pictures and the window, when the options ask for them (else nullptr).
  IClientDisplay* Display() { return display_.get(); }
  engine::Engine& Engine() { return *engine_; }

  // SIGINT and SIGTERM request a stop of every running ClientApp.
  static void InstallStopSignals();

 protected:
  // Prepares the data folder, registers the built-in resources and the scene chain with the
  // features' scenes (the start-up's PreInit and Init) and asks for the Splash scene
  // (zq::BootClient). False ends Run with exit code 1.
  virtual bool Boot();
  // Called after each frame is run and drawn (a test drives the window from here).
  virtual void AfterFrame() {}

 private:
  // The connection to the backend (embedded or REST).
  void InstallBackend();
  bool ShouldStop() const;
  // The REST API's base URL: --backend-url, else the setting backend.baseUrl ("" when neither).
  std::string RestBaseUrl() const;
  // The scripted session of the options; false (with a message) when it cannot be read.
  bool LoadScript();
  void WarnIfDeviceIdCannotBeStored() const;

  ClientOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Preferences> preferences_;
  std::shared_ptr<IConnectionIssueOverlay> overlay_;
  base::EventHandle restartHook_;
  base::EventHandle quitHook_;
  std::unique_ptr<IClientDisplay> display_;
  ClientScript script_;
  std::optional<ClientExitCode> exit_code_;
  bool stop_requested_ = false;
  int64_t frames_run_ = 0;
  std::string diagnostics_report_;
};

}  // namespace zq
