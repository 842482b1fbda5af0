// FormulasManager: every number of the card economy, from the server's balancing tables.
//
// SetTables keeps the ClientBalancing record of the initial data; the formulas then read its
// tables at the one-based value (rarity, star, merit tier, appeal grade) minus one. No table value
// is built into the client. A table too short for the value it is read at, or formulas used
// before SetTables, do not read past the end: the accessor answers nullopt, the formula logs an
// error line and returns its floor value (1 for stats, caps and costs, 0 for amounts and
// bonuses), and CheckTables names the first short table so the initial data can be rejected.
// The arithmetic itself lives in balancing_math.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/engine/balancing/unit_enums.h"
#include "match/engine/balancing/unit_numbers.h"

namespace zq {

namespace Server {
struct ClientBalancing;
struct Currency;
}  // namespace Server

class Unit;  // the default card of the list formulas (a braced list names no type)

class FormulasManager {
 public:
  using Rarity = zq::Rarity;

  // Keeps the ten table groups of the record (replacing earlier ones).
  static void SetTables(const Server::ClientBalancing& clientBalancing);
  template <class TitleData>
  static void SetTables(const TitleData& /*titleData, not read*/,
                        const Server::ClientBalancing& clientBalancing) {
    SetTables(clientBalancing);
  }
  static void ClearTables();
  static bool HasTables();
  static const Server::ClientBalancing* Tables();
  // Empty when every table the formulas read has an entry per rarity (3), star (5) and merit
  // tier (3) and the appeal table has at least one entry; else the name of the first short one.
  static std::string CheckTables(const Server::ClientBalancing& clientBalancing);

  // Table accessors; nullopt when the entry is missing.
  static std::optional<float> GetLevelMod(Rarity metal, int32_t star);
  static std::optional<float> GetD(Rarity metal, Rarity frame);
  static std::optional<float> GetE(Rarity metal, Rarity frame);
  static std::optional<float> GetF(Rarity metal, Rarity frame);
  static std::optional<float> GetMetalMod(Rarity metal);
  static std::optional<float> GetA(Rarity frame);
  static std::optional<float> GetB(Rarity frame);
  static std::optional<float> GetC(Rarity frame);
  static std::optional<float> GetG(Rarity frame);
  static std::optional<float> GetH(Rarity frame);
  static std::optional<float> GetExtraMod(Rarity frame);
  static std::optional<float> GetFrameMod(Rarity frame);
  static std::optional<float> GetExtraCostMod(Rarity frame);
  static std::optional<float> GetFrameCostMod(Rarity frame);
  static std::optional<float> GetBronzeMetalMod(Rarity metal);
  static std::optional<float> GetSilverMetalMod(Rarity metal);
  static std::optional<float> GetGoldMetalMod(Rarity metal);
  // By the unit's frame: the bronze, silver or gold metal table at the unit's metal.
  template <class Card>
  static std::optional<float> GetMetalMod(const Card& unit) {
    return GetMetalMod_(UnitNumbers::Of(unit));
  }
  static std::optional<float> GetMeritFrameMod(int32_t meritType);
  static std::optional<float> GetAppealMod(int32_t appeal);

  // Unit numbers.
  // 10 x star, held within the 32-bit range for star values no card has.
  static int32_t CalculateUnitMaxLevel(int32_t star);
  static int32_t CalculateUnitStat(Rarity metal, Rarity frame, int32_t level, int32_t star,
                                   float statModifier);
  static int32_t CalculateUnitXPMax(Rarity frame, int32_t level, int32_t star, Rarity metal,
                                    float xpMod);
  static float CalculateUnitPower(int32_t attack, int32_t pass, int32_t defense,
                                  EUnitType unitType);
  static float CalculateUnitPower(float attack, float pass, float defense, EUnitType unitType);

  // Improve, promote, rank-up and selling, for any card with the fields of UnitNumbers.
  template <class Card>
  static int32_t UnitToXP(const Card& unit, bool sameType, bool sameUnitId) {
    return UnitToXP_(UnitNumbers::Of(unit), sameType, sameUnitId);
  }
  template <class Card, class Other = Card>
  static int32_t CalculateTotalUnitsToXp(const Card& referenceUnit,
                                         const std::vector<std::shared_ptr<Other>>& units) {
    int64_t total = 0;
    for (const auto& u : units) {
      if (u == nullptr) continue;
      total += UnitToXP(*u, u->unitType == referenceUnit.unitType, u->id == referenceUnit.id);
    }
    return total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
  }
  template <class Card>
  static int32_t UnitToImproveCost(const Card& unit) {
    return UnitToImproveCost_(UnitNumbers::Of(unit));
  }
  template <class Card = Unit>
  static int32_t CalculateTotalImproveCost(const std::vector<std::shared_ptr<Card>>& units,
                                           bool isFirstUnitLevelUp) {
    if (isFirstUnitLevelUp) return 0;
    int64_t total = 0;
    for (const auto& u : units) {
      if (u != nullptr) total += UnitToImproveCost(*u);
    }
    return total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
  }
  template <class Card>
  static int32_t CalculateTotalPromoteCost(const Card& fusedUnit) {
    return CalculateTotalPromoteCost_(UnitNumbers::Of(fusedUnit));
  }
  template <class Card>
  static int32_t CalculateRankUpCost(const Card& unit) {
    return CalculateRankUpCost_(UnitNumbers::Of(unit));
  }
  template <class Card>
  static int32_t CalculateUnitSellPrice(const Card& unit) {
    return CalculateUnitSellPrice_(UnitNumbers::Of(unit));
  }
  template <class Card>
  static std::vector<Server::Currency> CalculateRankUpMerits(const Card& unit) {
    return CalculateRankUpMerits_(UnitNumbers::Of(unit));
  }

  // Squad, user progression, boxed gacha.
  static int32_t CalculateSquadLimit(int32_t userLevel);
  static int32_t UserMaxXp(int32_t level);
  static int32_t UserMaxLevel();
  static int32_t GetBoxedGachaHCExtraSpin(int32_t purchaseCount);

  // Rechargeable currencies; -1 when the currency or its recharge configuration is unknown.
  static int32_t CalculateMaxRechargeValue(int32_t baseValue, int32_t increase, int32_t userLevel) {
    return static_cast<int32_t>(static_cast<uint32_t>(baseValue) +
                                static_cast<uint32_t>(increase) * static_cast<uint32_t>(userLevel));
  }
  static int32_t GetMaxRechargeValue(const std::string& currencyId, int32_t userLevel);
  static int32_t GetMaxCurrencyValue(const std::string& currencyId);
  static int32_t GetRechargeIncrease(const std::string& currencyId);
  static int32_t GetRechargeTime(const std::string& currencyId, int32_t userLevel);

 private:
  static std::shared_ptr<const Server::ClientBalancing>& Storage();
  static std::optional<float> GetMetalMod_(const UnitNumbers& unit);
  static int32_t UnitToXP_(const UnitNumbers& unit, bool sameType, bool sameUnitId);
  static int32_t UnitToImproveCost_(const UnitNumbers& unit);
  static int32_t CalculateTotalPromoteCost_(const UnitNumbers& fusedUnit);
  static int32_t CalculateRankUpCost_(const UnitNumbers& unit);
  static int32_t CalculateUnitSellPrice_(const UnitNumbers& unit);
  static std::vector<Server::Currency> CalculateRankUpMerits_(const UnitNumbers& unit);
};

}  // namespace zq
