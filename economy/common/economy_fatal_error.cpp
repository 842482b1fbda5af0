/*
 * Sends a fatal error to a replaceable handler held in one static slot, or to the default.
 */
#include "economy/common/economy_fatal_error.h"

#include "ui/manager/general_utils.h"

namespace zq {

namespace {
EconomyFatalError::Handler& Current() {
  static EconomyFatalError::Handler handler;
  return handler;
}
}  // namespace

void EconomyFatalError::Report(const ZqError& error) {
  // An empty std::function tests false, which is how null restores the default.
  if (Current()) {
    Current()(error);
    return;
  }
  GeneralUtils::DefaultFatalErrorHandler(error);
}

void EconomyFatalError::SetHandler(Handler handler) {
  Current() = std::move(handler);
}

}  // namespace zq
