// BotsCreator and MarkersCreator: the data of the developer tools that fill a backend title
// with matchmaking opponents before real players exist. A bot k (1 to totalFakeOpponents) gets
// a line-up power that grows by opponentPowerMod per bot, and a level and a match record that
// grow with that power; a marker i (0 to maxMarkerPower / powerRange) gets the power
// powerRange x i. Everything is single-precision, step by step, each rounding-down step keeping
// roundedPrecision decimals, so that the numbers are those the server's matchmaking expects.
//
//   std::vector<BotData> bots;
//   BotsCreator().CreateBotsData(bots);   // bots[0]: power 8.08, level 1, 2 wins, 1 draw
//
// Development tooling only: no part of the game links it.
#pragma once

#include <cstdint>
#include <vector>

#include "records/tooling_records.h"

namespace zq {

using Server::BotData;
using Server::MarkerData;

class BotsCreator {
 public:
  // The component's defaults.
  float minPower = 8.f;
  float opponentPowerMod = 0.01f;
  int32_t totalFakeOpponents = 455;
  int32_t roundedPrecision = 2;
  float baseFakeLevel = 0.1f;
  float increaseFakeLevel = 0.97f;
  float extraFakeLevel = 1.f;
  float baseFakeMatches = 1.f;
  float increaseFakeMatches = 1.8f;
  float extraFakeMatches = 0.f;
  float minMatches = 0.f;
  float fakeWinPercentage = 0.65f;  // not used: wins are what remains
  float fakeDrawPercentage = 0.15f;
  float fakeLosePercentage = 0.2f;

  // Empties `list` and fills it with one bot per number, 1 to totalFakeOpponents, in order.
  void CreateBotsData(std::vector<BotData>& list) const;
  // Bot number k (from 1).
  BotData CreateBotData(int32_t k) const;
};

class MarkersCreator {
 public:
  float _maxMarkerPower = 6100.f;
  float _powerRange = 50.f;

  // Empties `list` and fills it with markers 0 to n inclusive, n = maxMarkerPower / powerRange
  // cut to an integer. A power range of 0 or less gives no markers.
  void CreateMarkersData(std::vector<MarkerData>& list) const;
};

}  // namespace zq
