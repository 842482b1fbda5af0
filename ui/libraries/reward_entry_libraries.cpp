/*
 * Answers lookups by reward type with a linear scan in asset order, so the first match wins. The
 * text lookup logs a miss, with RewardTypeName making the number readable, and builds neutral
 * settings. The icon lookup gives nullopt without logging, which leaves the reaction to the
 * caller.
 */
#include "ui/libraries/reward_entry_libraries.h"

#include <array>

#include "ui/libraries/library_errors.h"

namespace zq {

std::string RewardTypeName(Server::ERewardType type) {
  // Indexed by the enum's number, so the order must follow the enumeration: 3 gives CURRENCY and
  // 17 gives FANS. A size larger than the list would leave null pointers at the end, from which no
  // std::string can be built.
  static constexpr std::array<const char*, 19> kNames = {"NONE",
                                                         "BOXED_GACHA",
                                                         "USER_XP",
                                                         "CURRENCY",
                                                         "UNIT",
                                                         "PREMIUM_GACHA",
                                                         "DAILY_GACHA",
                                                         "TIMED_GACHA",
                                                         "ENERGY_MAX",
                                                         "ENERGY_REFILL",
                                                         "UNLOCKED_LINEUP_SLOT",
                                                         "UNLOCKED_GAMEPLAY_SPEED",
                                                         "FORMATION",
                                                         "UNLOCKED_GAMEPLAYMODE",
                                                         "SQUAD_LIMIT_INCREASE",
                                                         "TIERED_GACHA",
                                                         "ROULETTE",
                                                         "FANS",
                                                         "MULTIPLE_REWARDS"};
  const auto value = static_cast<int32_t>(type);
  // The range is checked on the signed value, before the cast to size_t would turn a negative
  // number into a huge index. With 19 names, 18 is the last number accepted.
  if (value < 0 || value >= static_cast<int32_t>(kNames.size())) return "UNKNOWN";
  return kNames[static_cast<size_t>(value)];
}

RewardEntryTextSettings RewardEntryTextValueLibrary::GetSettingsByRewardType(
    Server::ERewardType rewardType) const {
  for (const RewardEntryTextSettings& settings : Settings) {
    if (settings.RewardTypes == rewardType) return settings;
  }
  ReportLibraryError("Settings not found for the given ERewardType: " + RewardTypeName(rewardType));
  // The defaults supply alignment and colour; the requested type replaces the default NONE, so the
  // result still matches what was asked for.
  RewardEntryTextSettings neutral;
  neutral.RewardTypes = rewardType;
  return neutral;
}

std::optional<RewardEntryTextValueLibrary> RewardEntryTextValueLibrary::FromJson(
    std::string_view text, std::string* error) {
  return ReadLibraryJson<RewardEntryTextValueLibrary>(text, error);
}

std::optional<engine::Sprite> RewardTypeIconLibrary::GetIcon(Server::ERewardType rewardType) const {
  for (const RewardTypeIconTuple& tuple : Icons) {
    // A tuple whose Icon is an empty sprite still counts as found; nullopt means only that no
    // tuple has this type.
    if (tuple.RewardType == rewardType) return tuple.Icon;
  }
  return std::nullopt;
}

std::optional<RewardTypeIconLibrary> RewardTypeIconLibrary::FromJson(std::string_view text,
                                                                     std::string* error) {
  return ReadLibraryJson<RewardTypeIconLibrary>(text, error);
}

}  // namespace zq
