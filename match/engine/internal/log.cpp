#include "match/engine/internal/log.h"

#include "frame/logging/logger_util.h"

namespace zq::internal {

void LogError(LogTag tag, std::string_view text) {
  LoggerUtil::LogError(static_cast<LoggerTags>(tag), "{0}", std::string(text));
}

void LogWarning(LogTag tag, std::string_view text) {
  LoggerUtil::LogWarning(static_cast<LoggerTags>(tag), "{0}", std::string(text));
}

}  // namespace zq::internal
