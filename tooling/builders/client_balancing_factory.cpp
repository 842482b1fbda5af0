/*
 * Produces sample balancing records in two flavours, fixed and random. Random() draws the values
 * once and stores them in the builder, and Build only copies them out, so repeated builds give
 * equal records until Random() is called again. Without it, Build fills the stat tables with
 * zeros. The level modifier and the improve table are the same fixed numbers in both cases.
 */
#include "tooling/builders/client_balancing_factory.h"

#include <vector>

namespace zq {

namespace {

// Gives each of the three metals its own copy of the same frame values.
template <class Metal, class Table>
Table ThreeMetals(const std::vector<float>& frame) {
  Table table;
  for (int i = 0; i < 3; ++i) table.metal.push_back(Metal{frame});
  return table;
}

Server::BalancingUnitsStatsLevelMod LevelMod() {
  Server::BalancingUnitsStatsLevelMod levelMod;
  // One row per metal, one column per star. Each row is the steps 0, 10, 30, 60, 100 on a base of
  // 0, 150 or 300, so the second metal at the fourth star has 150 + 60 = 210.
  levelMod.metal = {
      {{0, 10, 30, 60, 100}}, {{150, 160, 180, 210, 250}}, {{300, 310, 330, 360, 400}}};
  return levelMod;
}

Server::BalancingUnitsImprove Improve() {
  Server::BalancingUnitsImprove improve;
  improve.Constants.rankCostMod = 5;
  improve.Constants.typeMod = 1;
  improve.Constants.sameUnitMod = 3;
  improve.G.frame = {10, 10, 18};
  improve.H.frame = {1.07f, 1.21f, 1.24f};
  improve.ExtraCostMod.frame = {0.1f, 0.1f, 0.2f};
  improve.FrameCostMod.frame = {1, 6, 11};
  improve.A.frame = {10, 8, 10};
  improve.B.frame = {1.2f, 1.365f, 1.4f};
  improve.C.frame = {0.104f, 0.2319f, 0.6208f};
  improve.ExtraMod.frame = {0.1f, 0.1f, 0.2f};
  improve.FrameMod.frame = {1, 6, 11};
  improve.BronzeMetalMod.metal = {0, 0.25f, 0.75f};
  improve.SilverMetalMod.metal = {0, 0, 0.25f};
  improve.GoldMetalMod.metal = {0, 0, 0};
  return improve;
}

}  // namespace

// pMin must not be greater than pMax. The distribution is made per call, while generator_ keeps
// its state between calls.
float ClientBalancingBuilder::Random(float pMin, float pMax) {
  return std::uniform_real_distribution<float>(pMin, pMax)(generator_);
}

ClientBalancingBuilder& ClientBalancingBuilder::Random() {
  random_ = true;
  auto frames = [this] { return std::vector<float>{Random(0, 1), Random(0, 1), Random(0, 1)}; };
  // The loop below appends rows, so without this reset a second call would leave six metals per
  // table instead of three.
  randomStats_ = {};
  for (int i = 0; i < 3; ++i) {
    randomStats_.D.metal.push_back({frames()});
    randomStats_.E.metal.push_back({frames()});
    randomStats_.F.metal.push_back({frames()});
  }
  randomStats_.MetalMod.metal = frames();
  randomStats_.LevelMod = LevelMod();
  // Drawn below 5, the value that a build without Random() uses.
  randomRankMod_ = Random(0, 5);
  return *this;
}

Server::ClientBalancing ClientBalancingBuilder::Build() {
  Server::ClientBalancing balancing;
  if (random_) {
    balancing.unitsStats = randomStats_;
    balancing.unitsShared.Constants.rankMod = randomRankMod_;
  } else {
    const std::vector<float> zeros{0, 0, 0};
    balancing.unitsStats.D =
        ThreeMetals<Server::BalancingUnitsStatsDMetal, Server::BalancingUnitsStatsD>(zeros);
    balancing.unitsStats.E =
        ThreeMetals<Server::BalancingUnitsStatsEMetal, Server::BalancingUnitsStatsE>(zeros);
    balancing.unitsStats.F =
        ThreeMetals<Server::BalancingUnitsStatsFMetal, Server::BalancingUnitsStatsF>(zeros);
    balancing.unitsStats.MetalMod.metal = zeros;
    balancing.unitsStats.LevelMod = LevelMod();
    balancing.unitsShared.Constants.rankMod = 5;
  }
  balancing.unitsImprove = Improve();
  return balancing;
}

}  // namespace zq
