// TieredGachaLibrary: the pictures of the tiered gacha's contracts, by metal, and of its
// positions, by unit type (the position's icon and its merit coin). The arrays become
// dictionaries on the first lookup, kept for the asset's life. Read from JSON
// ({"_contractImages": [{"Metal": 1, "ContractImage": "ui_tiered_gacha/contract_bronze.svg"}],
//   "_tieredImages": [{"TieredType": 0, "TieredIcon": "ui_tiered_gacha/pos_gk.svg",
//                      "MeritCoin": "ui_tiered_gacha/token.svg"}]}).
//
// A metal or type the asset lacks is logged and gives no sprite (the caller keeps its own); a
// repeated key keeps its first entry and logs the repetition.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/shared_values.h"
#include "ui/libraries/library_fields.h"

namespace zq {

struct ContractByMetal {
  Server::EMetalType Metal{};
  engine::Sprite ContractImage;

  static void DescribeLibraryFields(LibraryFieldList<ContractByMetal>& f) {
    f.Add("Metal", &ContractByMetal::Metal).Add("ContractImage", &ContractByMetal::ContractImage);
  }
};

struct ImagesByTieredType {
  Server::EUnitType TieredType{};
  engine::Sprite TieredIcon;
  engine::Sprite MeritCoin;

  static void DescribeLibraryFields(LibraryFieldList<ImagesByTieredType>& f) {
    f.Add("TieredType", &ImagesByTieredType::TieredType)
        .Add("TieredIcon", &ImagesByTieredType::TieredIcon)
        .Add("MeritCoin", &ImagesByTieredType::MeritCoin);
  }
};

class TieredGachaLibrary {
 public:
  std::optional<engine::Sprite> GetContractSprite(Server::EMetalType metal) const;
  std::optional<engine::Sprite> GetTieredSprite(Server::EUnitType type) const;
  std::optional<engine::Sprite> GetMeritCoin(Server::EUnitType type) const;

  static std::optional<TieredGachaLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<TieredGachaLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<TieredGachaLibrary>& f) {
    f.Add("_contractImages", &TieredGachaLibrary::_contractImages)
        .Add("_tieredImages", &TieredGachaLibrary::_tieredImages);
  }

  std::vector<ContractByMetal> _contractImages;
  std::vector<ImagesByTieredType> _tieredImages;

 private:
  const ImagesByTieredType* FindType(Server::EUnitType type) const;

  mutable std::optional<std::map<Server::EMetalType, engine::Sprite>> _byMetal;
  mutable std::optional<std::map<Server::EUnitType, ImagesByTieredType>> _byType;
};

}  // namespace zq
