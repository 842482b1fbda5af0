// LoggerTags: the tags of the game's log lines, one bit each, and ELogUtilType, the level.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class LoggerTags : uint32_t {
  Default = 1,
  AssetBundles = 2,
  Navigation = 4,
  Server = 8,
  ObjectPooling = 16,
  Progression = 32,
  MatchSimulation = 64,
  Items = 128,
  Formulas = 256,
  Gacha = 512,
  Cheats = 1024,
  Analytics = 2048,
  RewardedVideo = 4096,
  Performance = 8192,
  Synergies = 16384,
  Roulette = 32768,
  Shop = 65536,
  Notifications = 131072,
};

inline constexpr int32_t kLoggerTagsCount = 18;

constexpr LoggerTags operator|(LoggerTags a, LoggerTags b) {
  return static_cast<LoggerTags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr LoggerTags operator&(LoggerTags a, LoggerTags b) {
  return static_cast<LoggerTags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

// The text form of a tag value: a member's name; several bits as their names joined by ", "
// from the lowest; a value with a bit that is no member, or 0, as its number.
std::string LoggerTagsName(LoggerTags tags);

enum class ELogUtilType : int32_t { Log = 0, Warning = 1, Error = 2, Verbose = 3 };

}  // namespace zq
