// EconomyFatalError: the one door of the economy use cases to the fatal error handler, for a
// failed server call the flow cannot go on after (the error popup, whose closing restarts).
// Tests replace the handler to see what reached it.
//
//   call.OnFail(EconomyFatalError::Report);
#pragma once

#include <functional>

#include "frame/errors/zq_error.h"

namespace zq {

class EconomyFatalError {
 public:
  using Handler = std::function<void(const ZqError&)>;

  static void Report(const ZqError& error);
  // Null restores the default fatal error handler.
  static void SetHandler(Handler handler);
};

}  // namespace zq
