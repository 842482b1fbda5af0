// UserLevel: the player's level as shown: its digits below the highest level, the localized
// "max level" text at or above it.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

class UserLevel {
 public:
  static constexpr const char* kMaxLevelKey = "common_max_level_small";
  static std::string StringifyUserLevel(int32_t userLevel);
};

}  // namespace zq
