#include "match/engine/internal/log.h"

#include "frame/logging/logger_util.h"

namespace zq::internal {

void LogError(LogTag tag, std::string_view text) {
  // Without arguments the text is written as it is (braces need no escaping).
  LoggerUtil::LogError(static_cast<LoggerTags>(tag), text);
}

void LogWarning(LogTag tag, std::string_view text) {
  LoggerUtil::LogWarning(static_cast<LoggerTags>(tag), text);
}

}  // namespace zq::internal
