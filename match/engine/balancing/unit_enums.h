// Enumerations of a player card: its role, its rarities (frame and metal) and the level-up bonus
// it gives as a sacrifice. Values are stored and sent as these numbers.
#pragma once

#include <cstdint>

#include "records/shared_values.h"

namespace zq {

// The card's role on the field; the same enumeration the server records carry.
using EUnitType = Server::EUnitType;

// Frame and metal rarity. Numbered from 1; there is no 0.
enum class Rarity : int32_t { BRONZE = 1, SILVER = 2, GOLD = 3 };

// Bonus experience a sacrificed card gives: same card (XP_4), same role (XP_2), or none.
enum class LevelUpBonus : int32_t { NONE = 0, XP_2 = 1, XP_4 = 2 };

const char* ToString(EUnitType type);
const char* ToString(Rarity rarity);

// 1..3 for the three rarities.
inline bool IsValidRarity(Rarity r) {
  return r >= Rarity::BRONZE && r <= Rarity::GOLD;
}

}  // namespace zq
