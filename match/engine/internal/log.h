// Error lines of the match engine, written under a logger tag.
#pragma once

#include <string_view>

namespace zq::internal {

// Logger tags the engine writes under.
enum class LogTag : int { Default = 1, Progression = 32, Items = 128 };

void LogError(LogTag tag, std::string_view text);
void LogWarning(LogTag tag, std::string_view text);

}  // namespace zq::internal
