/*
 * Computes bot records and marker powers from the tunable fields. Each bot value feeds the next:
 * power gives the level, the level gives the match count, and that is split into losses, draws and
 * wins. The fractions left over along the way are added back later, so the order of the steps
 * matters.
 */
#include "tooling/bots/bots_creator.h"

#include <algorithm>
#include <cmath>

#include "frame/utils/mathf_helper.h"

namespace zq {

namespace {

// x^y in single precision: the double power rounded once to float.
float Pow(float x, float y) {
  return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

float Frac(float v) {
  return v - MathfHelper::Floor(v, 0);
}

// Clamps first, because casting an out-of-range float is undefined. The negated tests also catch
// NaN, which gives INT32_MIN.
int32_t WholeDown(float v) {
  const float down = MathfHelper::Floor(v, 0);
  if (!(down > -2147483648.f)) return INT32_MIN;
  if (!(down < 2147483648.f)) return INT32_MAX;
  return static_cast<int32_t>(down);
}

}  // namespace

BotData BotsCreator::CreateBotData(int32_t k) const {
  const int32_t d = roundedPrecision;
  BotData bot;
  const float growth = Pow(1.f + opponentPowerMod, static_cast<float>(k));
  const float power = MathfHelper::Floor(minPower * growth, d);
  bot.OpponentLineupPowerBase = power;
  const float pf = Frac(power);

  // With the defaults and k = 1, power 8.08 gives 1.75 here, and 1.75 - 0.08 is cut to level 1.
  const float levelBase =
      MathfHelper::Floor(baseFakeLevel * Pow(power, increaseFakeLevel) + extraFakeLevel, d);
  bot.OpponentLevel = WholeDown(std::max(1.f, levelBase - pf));
  const float lf = Frac(levelBase);

  const float matches = MathfHelper::Floor(
      baseFakeMatches * Pow(levelBase, increaseFakeMatches) + extraFakeMatches, d);
  const float mf = Frac(matches);

  // The min term is at most 0.5, so the default share runs from 0.2 to 0.3.
  const float loseShare = fakeLosePercentage + fakeLosePercentage * std::min(1.f - mf, mf);
  const float lose = std::max(minMatches, MathfHelper::Floor(loseShare * matches, d));
  bot.LoseMatches = WholeDown(lose + pf);

  const float drawShare = fakeDrawPercentage + fakeDrawPercentage * std::min(1.f - lf, lf);
  const float draw = std::max(minMatches, MathfHelper::Floor(drawShare * matches, d));
  bot.DrawMatches = WholeDown(draw + lf);

  // For k = 1: 2.73 - (0.69 + 0.51) = 1.53, plus 0.73 is cut to 2 wins.
  const float win = matches - (lose + draw);
  bot.WinMatches = WholeDown(win + mf);
  return bot;
}

void BotsCreator::CreateBotsData(std::vector<BotData>& list) const {
  list.clear();
  for (int32_t k = 1; k <= totalFakeOpponents; ++k) list.push_back(CreateBotData(k));
}

void MarkersCreator::CreateMarkersData(std::vector<MarkerData>& list) const {
  list.clear();
  if (!(_powerRange > 0.f) || !(_maxMarkerPower >= 0.f)) return;
  // 6100 / 50 gives n = 122, hence 123 markers. The cap keeps the cast in range.
  const int32_t n = static_cast<int32_t>(std::min(_maxMarkerPower / _powerRange, 1.0e6f));
  for (int32_t i = 0; i <= n; ++i) {
    MarkerData marker;
    marker.MarkerPower = _powerRange * static_cast<float>(i);
    list.push_back(marker);
  }
}

}  // namespace zq
