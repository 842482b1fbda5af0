// GameplayUnitLibrary: the token frames of the match field, by metal and side. Sprites are drawn
// by name ("gameplay/token_player_gold.svg").
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "match/engine/simulation/play_data.h"
#include "match/engine/units/unit.h"
#include "platform/engine/ui/image.h"

namespace zq {

class GameplayUnitLibrary {
 public:
  struct UnitPlayerImages {
    engine::Sprite _bronze;
    engine::Sprite _silver;
    engine::Sprite _gold;
  };

  // The shipped frames of bundle "gameplay".
  static GameplayUnitLibrary Default();

  // A metal or side outside the tables is a programming error (out_of_range naming it).
  const engine::Sprite& GetSprite(Rarity metal, EPlayerType side) const {
    const UnitPlayerImages* images = side == EPlayerType::PLAYER     ? &_playerImages
                                     : side == EPlayerType::OPPONENT ? &_opponentImages
                                                                     : nullptr;
    if (images == nullptr) throw std::out_of_range("pPlayerType");
    switch (metal) {
      case Rarity::BRONZE:
        return images->_bronze;
      case Rarity::SILVER:
        return images->_silver;
      case Rarity::GOLD:
        return images->_gold;
      default:
        throw std::out_of_range("metal");
    }
  }

  UnitPlayerImages _playerImages;
  UnitPlayerImages _opponentImages;
};

inline GameplayUnitLibrary GameplayUnitLibrary::Default() {
  auto images = [](const std::string& side) {
    auto sprite = [&side](const char* metal) {
      engine::Sprite s;
      s.name = "gameplay/token_" + side + "_" + metal + ".svg";
      return s;
    };
    return UnitPlayerImages{sprite("bronze"), sprite("silver"), sprite("gold")};
  };
  GameplayUnitLibrary library;
  library._playerImages = images("player");
  library._opponentImages = images("opponent");
  return library;
}

}  // namespace zq
