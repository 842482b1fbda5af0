// The reward list entries' look by reward type, two configuration assets of bundle "libraries":
//
// - RewardEntryTextValueLibrary: the alignment and colour of a reward's value text
//   ({"RewardEntryTextSettings": [{"RewardTypes": 3, "TextAlignment": 4, "TextColor": [...]}]}).
//   GetSettingsByRewardType answers the first entry of the type; a type without an entry logs
//   "Settings not found for the given ERewardType: <name>" and answers centred white text, so a
//   reward the asset forgot is still listed.
// - RewardTypeIconLibrary: a reward type's icon ({"RewardTypeIcons": [{"RewardType": 17,
//   "Icon": "libraries/reward_fans.svg"}]}); GetIcon answers the first tuple's icon, or none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/label.h"
#include "records/shared_values.h"
#include "ui/libraries/library_fields.h"

namespace zq {

// The name of a reward type ("CURRENCY"); "UNKNOWN" for a number outside the enumeration.
std::string RewardTypeName(Server::ERewardType type);

struct RewardEntryTextSettings {
  Server::ERewardType RewardTypes = Server::ERewardType::NONE;
  engine::TextAnchor TextAlignment = engine::TextAnchor::MiddleCenter;
  engine::Color TextColor{1, 1, 1, 1};

  static void DescribeLibraryFields(LibraryFieldList<RewardEntryTextSettings>& f) {
    f.Add("RewardTypes", &RewardEntryTextSettings::RewardTypes)
        .Add("TextAlignment", &RewardEntryTextSettings::TextAlignment)
        .Add("TextColor", &RewardEntryTextSettings::TextColor);
  }
};

class RewardEntryTextValueLibrary {
 public:
  static constexpr const char* kBundle = "libraries";
  static constexpr const char* kAsset = "RewardEntryTextValueLibrary";

  RewardEntryTextSettings GetSettingsByRewardType(Server::ERewardType rewardType) const;

  static std::optional<RewardEntryTextValueLibrary> FromJson(std::string_view text,
                                                             std::string* error);
  static void DescribeLibraryFields(LibraryFieldList<RewardEntryTextValueLibrary>& f) {
    f.Add("RewardEntryTextSettings", &RewardEntryTextValueLibrary::Settings);
  }

  std::vector<RewardEntryTextSettings> Settings;
};

struct RewardTypeIconTuple {
  Server::ERewardType RewardType = Server::ERewardType::NONE;
  engine::Sprite Icon;

  static void DescribeLibraryFields(LibraryFieldList<RewardTypeIconTuple>& f) {
    f.Add("RewardType", &RewardTypeIconTuple::RewardType).Add("Icon", &RewardTypeIconTuple::Icon);
  }
};

class RewardTypeIconLibrary {
 public:
  static constexpr const char* kBundle = "libraries";
  static constexpr const char* kAsset = "RewardTypeIconLibrary";

  std::optional<engine::Sprite> GetIcon(Server::ERewardType rewardType) const;

  static std::optional<RewardTypeIconLibrary> FromJson(std::string_view text, std::string* error);
  static void DescribeLibraryFields(LibraryFieldList<RewardTypeIconLibrary>& f) {
    f.Add("RewardTypeIcons", &RewardTypeIconLibrary::Icons);
  }

  std::vector<RewardTypeIconTuple> Icons;
};

}  // namespace zq
