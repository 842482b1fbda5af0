// TieredGachaEntryLibrary: the position images of the tiered gacha's entries, by unit type. The
// configuration array becomes a dictionary on the first lookup, kept for the asset's life. Read
// from JSON ({"_positionConfigurations": [{"UnitType": 0, "PositionImages": {"Images":
// ["ui_tiered_gacha/gk.svg"]}}]}).
//
// A type the asset lacks logs "Position Images Configuration not found for key <type name>" and
// gives an empty list; a repeated type keeps its first entry and logs the repetition.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/shared_values.h"
#include "ui/libraries/library_fields.h"

namespace zq {

struct PositionImagesConfiguration {
  std::vector<engine::Sprite> Images;

  static void DescribeLibraryFields(LibraryFieldList<PositionImagesConfiguration>& f) {
    f.Add("Images", &PositionImagesConfiguration::Images);
  }
};

struct TieredGachaPositionConfiguration {
  Server::EUnitType UnitType{};
  PositionImagesConfiguration PositionImages;

  static void DescribeLibraryFields(LibraryFieldList<TieredGachaPositionConfiguration>& f) {
    f.Add("UnitType", &TieredGachaPositionConfiguration::UnitType)
        .Add("PositionImages", &TieredGachaPositionConfiguration::PositionImages);
  }
};

class TieredGachaEntryLibrary {
 public:
  const std::vector<engine::Sprite>& GetPositionImagesByUnitType(Server::EUnitType type) const;

  static std::optional<TieredGachaEntryLibrary> FromJson(std::string_view text,
                                                         std::string* error) {
    return ReadLibraryJson<TieredGachaEntryLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<TieredGachaEntryLibrary>& f) {
    f.Add("_positionConfigurations", &TieredGachaEntryLibrary::_positionConfigurations);
  }

  std::vector<TieredGachaPositionConfiguration> _positionConfigurations;
  mutable std::optional<std::map<Server::EUnitType, PositionImagesConfiguration>> _dictionary;
};

}  // namespace zq
