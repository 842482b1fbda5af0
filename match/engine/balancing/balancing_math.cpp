/*
 * Computes stats, experience, costs and merits from plain numbers, with no state between calls.
 * Some results feed others: UnitValueBase supplies the base of UnitToXP and the improve cost
 * behind promoting, ranking up and selling, and MeritTypeBase supplies the base of
 * MeritTierAmounts. The order of the float operations is part of each rule, since regrouping terms
 * can push a value across a whole number and change the rounded result.
 */
#include "match/engine/balancing/balancing_math.h"

#include <algorithm>
#include <cmath>

#include "match/engine/internal/float_convert.h"
#include "match/engine/internal/float_pow.h"

namespace zq::balancing {

using internal::CeilToInt;
using internal::FloorToInt;
using internal::TruncToInt;

int32_t UnitStat(float levelMod, int32_t level, float levelIncrease, float d, float e, float f,
                 float statModifier) {
  float x = levelMod + static_cast<float>(level) + levelIncrease;
  float poly = d + e * x + x * (f * x);
  return std::max(1, FloorToInt(poly * statModifier));
}

int32_t UnitXPMax(float c, int32_t metal, int32_t level, int32_t star, float xpMod,
                  float metalMod) {
  // Summed in 64 bits and saturated to 32, as every float-to-int path of the rules does.
  int64_t wide = (static_cast<int64_t>(metal) - 1) * 5 + (static_cast<int64_t>(level) + star + 1);
  int32_t whole = internal::SaturateToInt32(static_cast<double>(wide));
  float inner = (static_cast<float>(whole) + xpMod) * metalMod;
  return std::max(1, FloorToInt(c * internal::PowF(inner, 3.0f)));
}

float UnitPower(float attack, float pass, float defense, EUnitType type) {
  switch (type) {
    case EUnitType::GOALKEEPER:
    case EUnitType::DEFENDER:
      return defense + 0.5f * pass;
    case EUnitType::MIDFIELDER:
      return pass + 0.5f * defense;
    case EUnitType::FORWARD:
      return attack + 0.5f * defense;
  }
  return 0;
}

int32_t UnitValueBase(int32_t metal, int32_t star, int32_t level, float levelMod, float rankMod,
                      float frameMod, float extraMod, float a, float b) {
  // With metal 2, star 3, rankMod 5 and frameMod 1 the rank is 5 + 3 - 1 = 7. An extraMod of 0.5
  // makes the factor 4.5, so a curve of 100 gives 450.
  float rank = static_cast<float>(metal - 1) * rankMod + static_cast<float>(star) - frameMod;
  float factor = rank * extraMod + 1.0f;
  float curve = a * internal::PowF(levelMod + static_cast<float>(level), b);
  return std::max(1, FloorToInt(factor * curve));
}

int32_t UnitToXP(int32_t base, float unitMetalMod, bool sameType, bool sameUnitId, float typeMod,
                 float sameUnitMod) {
  float fb = static_cast<float>(base);
  // The floor before the bonus matters. Base 101 with both modifiers at 0.5 gives 151.5, cut to
  // 151, then 226.5, cut to 226; a single floor at the end would give 227. The same-card test
  // comes first, so the two bonuses never add up.
  int32_t xp = FloorToInt(unitMetalMod * fb + fb);
  if (sameUnitId) return FloorToInt((sameUnitMod + 1.0f) * static_cast<float>(xp));
  if (sameType) return FloorToInt((typeMod + 1.0f) * static_cast<float>(xp));
  return xp;
}

int32_t PromoteCost(int32_t improveCost, int32_t promoteSoftCostMod) {
  // The product is taken unsigned because signed overflow is undefined in C++.
  return static_cast<int32_t>(static_cast<uint32_t>(improveCost) *
                              static_cast<uint32_t>(promoteSoftCostMod));
}

int32_t RankUpCost(int32_t improveCost, float rankUpSoftCostMod) {
  return FloorToInt(rankUpSoftCostMod * static_cast<float>(improveCost));
}

int32_t SellPrice(int32_t improveCost, float priceMod, float increaseSP, float minValueSP) {
  return std::max(TruncToInt(minValueSP),
                  FloorToInt(increaseSP + priceMod * static_cast<float>(improveCost)));
}

float MeritTypeBase(int32_t tier, int32_t metal, int32_t frame, int32_t star, float meritFrameMod,
                    float appealMod) {
  // Tier 2 with metal 3, frame 3 and star 4 gives (3 - 2 + 1) * 4 * 2 * 2 = 32. A metal one below
  // the tier gives 0, and a lower one a negative product, which is raised to 0.
  int64_t fr = std::min(frame, tier);
  int64_t whole = static_cast<int64_t>(metal - tier + 1) * star * fr * fr;
  if (whole < 0) whole = 0;
  return static_cast<float>(whole) * meritFrameMod * appealMod;
}

MeritAmounts MeritTierAmounts(float base, float atk, float pass, float def) {
  MeritAmounts out;
  float total = atk + pass + def;
  // Zero, infinite and NaN totals leave here, before the divisions, with all amounts at 0.
  if (!(total != 0.0f) || !std::isfinite(total)) return out;
  float d = def / total;
  float p = pass / total;
  float a = atk / total;
  // Shares up to 0.33 earn nothing. For attack 50, pass 30 and defense 20 the shares are 0.5, 0.3
  // and 0.2, so attack takes the whole base. Three equal shares stay just above the limit and
  // split it evenly.
  float wd = std::max(0.0f, d - 0.33f);
  float wp = std::max(0.0f, p - 0.33f);
  float wa = std::max(0.0f, a - 0.33f);
  float sum = wd + wp + wa;
  if (!(sum > 0.0f) || !std::isfinite(sum)) return out;
  // Rounding up separately can hand out more than the base: 10 split evenly gives 4 + 4 + 4 = 12.
  out.defense = CeilToInt(base * (wd / sum));
  out.pass = CeilToInt(base * (wp / sum));
  out.attack = CeilToInt(base * (wa / sum));
  return out;
}

int32_t SquadLimit(int32_t userLevel, int32_t squadBase, float squadIncrease,
                   int32_t maxSquadUnits) {
  return std::min(maxSquadUnits, FloorToInt(squadIncrease * static_cast<float>(userLevel) +
                                            static_cast<float>(squadBase)));
}

int32_t UserMaxXp(int32_t level, float m, float n, float extraXP) {
  float v = n * internal::PowF(static_cast<float>(level), m) + extraXP;
  return FloorToInt(std::max(v, 1.0f));
}

}  // namespace zq::balancing
