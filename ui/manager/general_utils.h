// GeneralUtils: the application restart and the default failure handlers.
//
//   promise.OnFail(GeneralUtils::DefaultFatalErrorHandler);   // the flow cannot go on
//   promise.OnFail(GeneralUtils::DefaultErrorLogger);         // the flow survives it
//
// RestartApp raises OnRestart (the web request system drops its pending requests), makes the
// backend client forget its credentials, stops the playlist and loads CleanUp, which empties the
// pools and unique instances and starts again at Splash. A restart asked while a scene switch is
// under way waits for that switch to end (the loader refuses a second one), and several asks
// make one restart.
//
// The fatal handler shows the error popup naming the error's code on the error-popup panel;
// closing it, by its button or otherwise, restarts. Both handlers log the error and dispatch its
// exception telemetry event.
#pragma once

#include "base/event.h"
#include "frame/errors/zq_error.h"

namespace zq {

class GeneralUtils {
 public:
  static constexpr const char* CODE = "code";

  static inline base::Event<void()> OnRestart;
  // Raised by QuitApp: the application ends after the frame (what owns the main loop listens).
  static inline base::Event<void()> OnQuit;

  static void RestartApp();
  // Asks the application to quit, as the player's choice: a clean end. Logged when nobody
  // listens, since nothing else would happen.
  static void QuitApp();
  static void DefaultFatalErrorHandler(const ZqError& error);
  static void DefaultErrorLogger(const ZqError& error);
  static void EmptyMethod() {}
  // The error popup itself could not be shown: logs and restarts, since nothing else would.
  static void RestartAfterPopupFailure(const ZqError& error);

  // True from a restart's ask until the CleanUp scene has been asked for.
  static bool IsRestartPending() { return restartPending_; }

 private:
  static void LoadCleanUp();
  static inline bool restartPending_ = false;
};

}  // namespace zq
