// The balancing tables the server sends inside the initial data (ClientBalancing): every number
// of the unit, progression, squad, currency and boxed-gacha formulas. None of these values is
// kept in the client.
//
// Tables hold one-based values in zero-based arrays: a table indexed by frame, metal, star,
// merit frame or appeal is read at (value - 1). Frame and metal tables have three entries
// (bronze, silver, gold), star rows five; complete tables are the server's duty, so a reader
// checks the size before indexing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record.h"

namespace zq::Server {

struct BalancingUnitsSharedConstants {
  float rankMod = 0.0f;
  ZQ_RECORD(BalancingUnitsSharedConstants, ZQ_FIELD(rankMod))
};

struct BalancingUnitsShared {
  BalancingUnitsSharedConstants Constants;
  ZQ_RECORD(BalancingUnitsShared, ZQ_FIELD(Constants))
};

// M, N and extraXP of the user experience curve; maxLevel the highest user level.
struct BalancingUserProgressionConstants {
  float M = 0.0f;
  float N = 0.0f;
  float extraXP = 0.0f;
  int32_t maxLevel = 0;
  ZQ_RECORD(BalancingUserProgressionConstants, ZQ_FIELD(M), ZQ_FIELD(N), ZQ_FIELD(extraXP),
            ZQ_FIELD(maxLevel))
};

struct BalancingUserProgression {
  BalancingUserProgressionConstants Constants;
  ZQ_RECORD(BalancingUserProgression, ZQ_FIELD(Constants))
};

// The squad limit at a level is min(MaxSquadUnits, floor(SquadIncrease * level + SquadBase)).
struct BalancingSquadSharedConstants {
  int32_t amountMod = 0;
  int32_t minSquad = 0;
  int32_t SquadBase = 0;
  float SquadIncrease = 0.0f;
  int32_t MaxSquadUnits = 0;
  ZQ_RECORD(BalancingSquadSharedConstants, ZQ_FIELD(amountMod), ZQ_FIELD(minSquad),
            ZQ_FIELD(SquadBase), ZQ_FIELD(SquadIncrease), ZQ_FIELD(MaxSquadUnits))
};

struct BalancingSquadShared {
  BalancingSquadSharedConstants Constants;
  ZQ_RECORD(BalancingSquadShared, ZQ_FIELD(Constants))
};

// Hard-currency price of extra boxed-gacha pulls.
struct BoxedGachaBalancing {
  int32_t extraSpinHCBase = 0;
  int32_t extraSpinHCExtra = 0;
  ZQ_RECORD(BoxedGachaBalancing, ZQ_FIELD(extraSpinHCBase), ZQ_FIELD(extraSpinHCExtra))
};

// Per currency code: initial value, cap (0 or less: no cap) and the Id of its recharge
// configuration (the key is spelled RechageConfiguration on the wire).
struct CurrencyConfiguration {
  std::string Id;
  int32_t InitialValue = 0;
  int32_t MaxValue = 0;
  std::string RechageConfiguration;
  ZQ_RECORD(CurrencyConfiguration, ZQ_FIELD(Id), ZQ_FIELD(InitialValue), ZQ_FIELD(MaxValue),
            ZQ_FIELD(RechageConfiguration))
};

struct CurrencyRechargeConfiguration {
  std::string Id;
  int32_t BaseValue = 0;
  int32_t IncreaseValue = 0;
  int32_t SecondsToRefill = 0;
  ZQ_RECORD(CurrencyRechargeConfiguration, ZQ_FIELD(Id), ZQ_FIELD(BaseValue),
            ZQ_FIELD(IncreaseValue), ZQ_FIELD(SecondsToRefill))
};

struct CurrencyBalancing {
  std::vector<CurrencyConfiguration> currencies;
  std::vector<CurrencyRechargeConfiguration> rechargeConfiguration;
  ZQ_RECORD(CurrencyBalancing, ZQ_FIELD(currencies), ZQ_FIELD(rechargeConfiguration))
};

// Unit stats.

struct BalancingUnitsStatsConstants {
  float fillCocientA = 0.0f;
  float increaseF = 0.0f;
  float minAppealF = 0.0f;
  float appealModF = 0.0f;
  float levelIncrease = 0.0f;
  ZQ_RECORD(BalancingUnitsStatsConstants, ZQ_FIELD(fillCocientA), ZQ_FIELD(increaseF),
            ZQ_FIELD(minAppealF), ZQ_FIELD(appealModF), ZQ_FIELD(levelIncrease))
};

// Rows of the stat tables D, E and F, by metal; each row by frame.
struct BalancingUnitsStatsDMetal {
  std::vector<float> frame;
  ZQ_RECORD(BalancingUnitsStatsDMetal, ZQ_FIELD(frame))
};
struct BalancingUnitsStatsD {
  std::vector<BalancingUnitsStatsDMetal> metal;
  ZQ_RECORD(BalancingUnitsStatsD, ZQ_FIELD(metal))
};
struct BalancingUnitsStatsEMetal {
  std::vector<float> frame;
  ZQ_RECORD(BalancingUnitsStatsEMetal, ZQ_FIELD(frame))
};
struct BalancingUnitsStatsE {
  std::vector<BalancingUnitsStatsEMetal> metal;
  ZQ_RECORD(BalancingUnitsStatsE, ZQ_FIELD(metal))
};
struct BalancingUnitsStatsFMetal {
  std::vector<float> frame;
  ZQ_RECORD(BalancingUnitsStatsFMetal, ZQ_FIELD(frame))
};
struct BalancingUnitsStatsF {
  std::vector<BalancingUnitsStatsFMetal> metal;
  ZQ_RECORD(BalancingUnitsStatsF, ZQ_FIELD(metal))
};

// By metal, then by stars (1 to 5).
struct BalancingUnitsStatsLevelModMetal {
  std::vector<float> star;
  ZQ_RECORD(BalancingUnitsStatsLevelModMetal, ZQ_FIELD(star))
};
struct BalancingUnitsStatsLevelMod {
  std::vector<BalancingUnitsStatsLevelModMetal> metal;
  ZQ_RECORD(BalancingUnitsStatsLevelMod, ZQ_FIELD(metal))
};

struct BalancingUnitsStatsMetalMod {
  std::vector<float> metal;
  ZQ_RECORD(BalancingUnitsStatsMetalMod, ZQ_FIELD(metal))
};

struct BalancingUnitsStats {
  BalancingUnitsStatsConstants Constants;
  BalancingUnitsStatsD D;
  BalancingUnitsStatsE E;
  BalancingUnitsStatsF F;
  BalancingUnitsStatsLevelMod LevelMod;
  BalancingUnitsStatsMetalMod MetalMod;
  ZQ_RECORD(BalancingUnitsStats, ZQ_FIELD(Constants), ZQ_FIELD(D), ZQ_FIELD(E), ZQ_FIELD(F),
            ZQ_FIELD(LevelMod), ZQ_FIELD(MetalMod))
};

// Unit improve (level up by sacrificing cards). The frame tables are indexed by the card's
// frame, the metal tables by its metal.

struct BalancingUnitsImproveConstants {
  float rankCostMod = 0.0f;
  float typeMod = 0.0f;
  float sameUnitMod = 0.0f;
  ZQ_RECORD(BalancingUnitsImproveConstants, ZQ_FIELD(rankCostMod), ZQ_FIELD(typeMod),
            ZQ_FIELD(sameUnitMod))
};

#define ZQ_BALANCING_FRAME_TABLE(Name) \
  struct Name {                        \
    std::vector<float> frame;          \
    ZQ_RECORD(Name, ZQ_FIELD(frame))   \
  }
#define ZQ_BALANCING_METAL_TABLE(Name) \
  struct Name {                        \
    std::vector<float> metal;          \
    ZQ_RECORD(Name, ZQ_FIELD(metal))   \
  }

ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveA);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveB);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveC);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveG);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveH);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveExtraMod);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveFrameMod);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveExtraCostMod);
ZQ_BALANCING_FRAME_TABLE(BalancingUnitsImproveFrameCostMod);
ZQ_BALANCING_METAL_TABLE(BalancingUnitsImproveBronzeMetalMod);
ZQ_BALANCING_METAL_TABLE(BalancingUnitsImproveSilverMetalMod);
ZQ_BALANCING_METAL_TABLE(BalancingUnitsImproveGoldMetalMod);

#undef ZQ_BALANCING_FRAME_TABLE
#undef ZQ_BALANCING_METAL_TABLE

struct BalancingUnitsImprove {
  BalancingUnitsImproveConstants Constants;
  BalancingUnitsImproveG G;
  BalancingUnitsImproveH H;
  BalancingUnitsImproveExtraCostMod ExtraCostMod;
  BalancingUnitsImproveFrameCostMod FrameCostMod;
  BalancingUnitsImproveA A;
  BalancingUnitsImproveB B;
  BalancingUnitsImproveC C;
  BalancingUnitsImproveExtraMod ExtraMod;
  BalancingUnitsImproveFrameMod FrameMod;
  BalancingUnitsImproveBronzeMetalMod BronzeMetalMod;
  BalancingUnitsImproveSilverMetalMod SilverMetalMod;
  BalancingUnitsImproveGoldMetalMod GoldMetalMod;
  ZQ_RECORD(BalancingUnitsImprove, ZQ_FIELD(Constants), ZQ_FIELD(G), ZQ_FIELD(H),
            ZQ_FIELD(ExtraCostMod), ZQ_FIELD(FrameCostMod), ZQ_FIELD(A), ZQ_FIELD(B), ZQ_FIELD(C),
            ZQ_FIELD(ExtraMod), ZQ_FIELD(FrameMod), ZQ_FIELD(BronzeMetalMod),
            ZQ_FIELD(SilverMetalMod), ZQ_FIELD(GoldMetalMod))
};

// Promote, rank-up and selling.

struct BalancingUnitsPromoteConstants {
  int32_t promoteSoftCostMod = 0;
  ZQ_RECORD(BalancingUnitsPromoteConstants, ZQ_FIELD(promoteSoftCostMod))
};

struct BalancingUnitsPromote {
  BalancingUnitsPromoteConstants Constants;
  ZQ_RECORD(BalancingUnitsPromote, ZQ_FIELD(Constants))
};

struct BalancingUnitsRankUpConstants {
  float rankUpSoftCostMod = 0.0f;
  ZQ_RECORD(BalancingUnitsRankUpConstants, ZQ_FIELD(rankUpSoftCostMod))
};

// By merit frame: 1 bronze, 2 silver, 3 gold merits.
struct BalancingUnitsRankUpMeritFrameMod {
  std::vector<float> meritType;
  ZQ_RECORD(BalancingUnitsRankUpMeritFrameMod, ZQ_FIELD(meritType))
};

// By the card's appeal.
struct BalancingUnitsRankUpAppealMod {
  std::vector<float> appeal;
  ZQ_RECORD(BalancingUnitsRankUpAppealMod, ZQ_FIELD(appeal))
};

struct BalancingUnitsRankUp {
  BalancingUnitsRankUpConstants Constants;
  BalancingUnitsRankUpMeritFrameMod MeritFrameMod;
  BalancingUnitsRankUpAppealMod AppealMod;
  ZQ_RECORD(BalancingUnitsRankUp, ZQ_FIELD(Constants), ZQ_FIELD(MeritFrameMod), ZQ_FIELD(AppealMod))
};

struct BalancingUnitsSellingConstants {
  float priceMod = 0.0f;
  float increaseSP = 0.0f;
  float minValueSP = 0.0f;
  ZQ_RECORD(BalancingUnitsSellingConstants, ZQ_FIELD(priceMod), ZQ_FIELD(increaseSP),
            ZQ_FIELD(minValueSP))
};

struct BalancingUnitsSelling {
  BalancingUnitsSellingConstants Constants;
  ZQ_RECORD(BalancingUnitsSelling, ZQ_FIELD(Constants))
};

// All ten tables, as the initial data carries them.
struct ClientBalancing {
  BalancingUnitsImprove unitsImprove;
  BalancingUnitsRankUp unitsRankUp;
  BalancingUnitsPromote unitsPromote;
  BalancingUnitsSelling unitsSelling;
  BalancingUnitsStats unitsStats;
  BalancingUnitsShared unitsShared;
  BalancingUserProgression userProgression;
  BoxedGachaBalancing boxedGacha;
  CurrencyBalancing currency;
  BalancingSquadShared squadShared;
  ZQ_RECORD(ClientBalancing, ZQ_FIELD(unitsImprove), ZQ_FIELD(unitsRankUp), ZQ_FIELD(unitsPromote),
            ZQ_FIELD(unitsSelling), ZQ_FIELD(unitsStats), ZQ_FIELD(unitsShared),
            ZQ_FIELD(userProgression), ZQ_FIELD(boxedGacha), ZQ_FIELD(currency),
            ZQ_FIELD(squadShared))
};

}  // namespace zq::Server
