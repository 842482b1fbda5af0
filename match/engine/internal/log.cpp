#include "match/engine/internal/log.h"

#include <cstdio>

namespace zq::internal {

void LogError(LogTag tag, std::string_view text) {
  std::fprintf(stderr, "[error][%d] %.*s\n", static_cast<int>(tag), static_cast<int>(text.size()),
               text.data());
}

void LogWarning(LogTag tag, std::string_view text) {
  std::fprintf(stderr, "[warning][%d] %.*s\n", static_cast<int>(tag), static_cast<int>(text.size()),
               text.data());
}

}  // namespace zq::internal
