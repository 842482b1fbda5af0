/*
 * Logs the message as the argument of a fixed "{0}" format.
 */
#include "ui/libraries/library_errors.h"

#include "frame/logging/logger_util.h"

namespace zq {

void ReportLibraryError(const std::string& message, LoggerTags tag) {
  LoggerUtil::LogError(tag, "{0}", message);
}

}  // namespace zq
