/*
 * Turns a tag value into text by walking its bits from the lowest and joining the matching names.
 */
#include "frame/logging/logger_tags.h"

#include <array>
#include <string_view>

namespace zq {
namespace {

// Indexed by bit number, so the order must follow the enum: Server is 8, or 1 << 3, and sits at
// index 3.
constexpr std::array<std::string_view, kLoggerTagsCount> kTagNames = {
    "Default",         "AssetBundles", "Navigation", "Server",   "ObjectPooling", "Progression",
    "MatchSimulation", "Items",        "Formulas",   "Gacha",    "Cheats",        "Analytics",
    "RewardedVideo",   "Performance",  "Synergies",  "Roulette", "Shop",          "Notifications",
};

}  // namespace

std::string LoggerTagsName(LoggerTags tags) {
  const uint32_t bits = static_cast<uint32_t>(tags);
  constexpr uint32_t kAll = (1u << kLoggerTagsCount) - 1;
  // One unknown bit turns the whole value into a number: 24 gives "Server, ObjectPooling", but
  // 262152 (262144 + 8) gives "262152".
  if (bits == 0 || (bits & ~kAll) != 0) return std::to_string(bits);
  std::string text;
  for (int32_t i = 0; i < kLoggerTagsCount; ++i) {
    if ((bits & (1u << i)) == 0) continue;
    if (!text.empty()) text += ", ";
    text += kTagNames[static_cast<size_t>(i)];
  }
  return text;
}

}  // namespace zq
