// The arithmetic of the balancing formulas, over coefficients already read from the tables.
//
// FormulasManager reads the server's balancing tables and hands the coefficients of one unit to
// these functions; keeping them apart lets each rule be checked with plain numbers. Everything is
// single-precision, the power function included (correctly rounded, so that every platform gets
// the same numbers: internal::PowF); "floor" and "ceil" round toward minus and plus infinity, and
// conversions to int saturate instead of overflowing.
#pragma once

#include <cstdint>

#include "match/engine/balancing/unit_enums.h"

namespace zq::balancing {

// Unit stat: x = levelMod + level + levelIncrease; max(1, floor((D + E*x + x*(F*x)) * modifier)).
int32_t UnitStat(float levelMod, int32_t level, float levelIncrease, float d, float e, float f,
                 float statModifier);

// Experience cap of a level:
// max(1, floor(C * pow(((metal - 1) * 5 + (level + star + 1) + xpMod) * metalMod, 3))).
int32_t UnitXPMax(float c, int32_t metal, int32_t level, int32_t star, float xpMod, float metalMod);

// Power: goalkeeper and defender DEF + 0.5 PASS; midfielder PASS + 0.5 DEF; forward
// ATK + 0.5 DEF; any other type 0.
float UnitPower(float attack, float pass, float defense, EUnitType type);

// Shared shape of the sacrifice experience and the improve cost:
// max(1, floor((((metal - 1) * rankMod + star - frameMod) * extraMod + 1) *
//              (a * pow(levelMod + level, b)))).
int32_t UnitValueBase(int32_t metal, int32_t star, int32_t level, float levelMod, float rankMod,
                      float frameMod, float extraMod, float a, float b);

// Experience a sacrificed unit gives, from its UnitValueBase: xp = floor(unitMetalMod * base +
// base), then the same-card bonus floor((sameUnitMod + 1) * xp) or else the same-role bonus
// floor((typeMod + 1) * xp).
int32_t UnitToXP(int32_t base, float unitMetalMod, bool sameType, bool sameUnitId, float typeMod,
                 float sameUnitMod);

// Promote cost: improve cost x promoteSoftCostMod (32-bit integer product, wrapping).
int32_t PromoteCost(int32_t improveCost, int32_t promoteSoftCostMod);
// Rank-up cost: floor(rankUpSoftCostMod * improveCost).
int32_t RankUpCost(int32_t improveCost, float rankUpSoftCostMod);
// Sell price: max(trunc(minValueSP), floor(increaseSP + priceMod * improveCost)).
int32_t SellPrice(int32_t improveCost, float priceMod, float increaseSP, float minValueSP);

// Rank-up merit tier base: max(0, (metal - tier + 1) * star * min(frame, tier)^2) *
// meritFrameMod * appealMod.
float MeritTypeBase(int32_t tier, int32_t metal, int32_t frame, int32_t star, float meritFrameMod,
                    float appealMod);

// Merit amounts of one tier, in the order defense, pass, attack; ceil(base * weight) each, where
// the weight of a share x = stat / (ATK + PASS + DEF) is max(0, x - 0.33) over the sum of the
// three. A tier whose modifiers sum to 0 (or whose weights do) gives no merits.
struct MeritAmounts {
  int32_t defense = 0;
  int32_t pass = 0;
  int32_t attack = 0;
};
MeritAmounts MeritTierAmounts(float base, float atk, float pass, float def);

// Squad limit: min(maxSquadUnits, floor(squadIncrease * userLevel + squadBase)).
int32_t SquadLimit(int32_t userLevel, int32_t squadBase, float squadIncrease,
                   int32_t maxSquadUnits);

// User experience to finish a level: floor(max(N * pow(level, M) + extraXP, 1)).
int32_t UserMaxXp(int32_t level, float m, float n, float extraXP);

}  // namespace zq::balancing
