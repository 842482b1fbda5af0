// FatalErrorHook: how code below the UI toolkit reports an error the game cannot go on from (a
// failed synchronisation, a line-up the server refused). The toolkit installs its handler (the
// error popup whose button restarts the game) at start-up; until then, and in tests that set
// none, a report does nothing more than the caller's own log line.
//
//   LoggerUtil::LogError(LoggerTags::Server, "Currency synchronisation failed: " + e.ToString());
//   FatalErrorHook::Report(e);
//
// Not for errors a caller handles: those fail the caller's promise.
#pragma once

#include <functional>
#include <utility>

#include "frame/errors/zq_error.h"

namespace zq {

class FatalErrorHook {
 public:
  using Handler = std::function<void(const ZqError&)>;

  static void Set(Handler handler) { Slot() = std::move(handler); }
  static bool IsSet() { return static_cast<bool>(Slot()); }
  // The installed handler with the error, when one is set.
  static void Report(const ZqError& error) {
    if (const Handler& handler = Slot()) handler(error);
  }

 private:
  static Handler& Slot() {
    static Handler handler;
    return handler;
  }
};

}  // namespace zq
