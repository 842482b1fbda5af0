// Unit: a player card as the player owns it.
//
// The catalog data (UnitBase) plus what the player's copy has reached (level, experience, stars,
// frame, metal) and three stats (attack, defense, pass) held as FloatStat values that line-up
// rules modify. Stats come from the balancing formulas (FormulasManager); the copy constructor
// rebuilds them from the other unit's base values and drops its modifiers. Line-ups always hold
// their own copies; two units are the same card when their instance ids are equal.
//
//   Unit u("inst-1", catalogUnit, /*level=*/3, /*xp=*/0, /*star=*/1, Rarity::BRONZE,
//   Rarity::BRONZE); u.GetAreaStat(EStatType::ATTACK);   // the integer total auto preview =
//   u.PreImprove(500);   // a new unit; u is unchanged
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/units/float_stat.h"
#include "match/engine/units/unit_base.h"
#include "records/shared_values.h"
#include "records/startup_records.h"

namespace zq {

class NotFitsRequirementsUnit;

class Unit : public UnitBase {
 public:
  using Rarity = zq::Rarity;
  using LevelUpBonus = zq::LevelUpBonus;

  std::string instanceId;
  std::string frameImage;
  int32_t level = 1;
  int32_t levelMax = 10;
  int32_t xp = 0;
  int32_t xpMax = 1;
  int32_t star = 1;
  int32_t starMax = 5;
  Rarity frame = Rarity::BRONZE;
  Rarity metal = Rarity::BRONZE;
  // The last power computed by GetTotalPower or GetBasePower; written only.
  mutable float lastCalculedPower = 0;

  // The stat types in the order ATTACK, DEFENSE, PASS.
  static constexpr std::array<EStatType, 3> allStats = {EStatType::ATTACK, EStatType::DEFENSE,
                                                        EStatType::PASS};

  // An empty unit (no catalog id): its text is "Empty" and its stats read 1.
  Unit();
  // An owned card: copies the base, takes level, xp, star, frame and metal, and derives levelMax,
  // xpMax and the three stats from the balancing formulas.
  Unit(std::string unitInstanceId, const UnitBase& base, int32_t unitLevel, int32_t unitXp,
       int32_t unitStar, Rarity unitFrame, Rarity unitMetal);
  // An owned card from the server's unit record (level, xp, star, frame, metal).
  Unit(std::string unitInstanceId, const Server::Unit& serverUnit, const UnitBase& base);
  // An owned card from the inventory's unit custom data (level, xp, metal, frame, star).
  Unit(std::string unitInstanceId, const Server::InventoryUnitCustomData& inventoryData,
       const UnitBase& base);
  // Copies every field and rebuilds the stats from other.GetStatBaseValue (modifiers are not
  // copied; a copy of a NotFitsRequirementsUnit is a plain Unit with base stats 0).
  Unit(const Unit& other);
  Unit& operator=(const Unit& other);
  ~Unit() override = default;

  // A new plain Unit by copy construction.
  std::shared_ptr<Unit> Clone() const;
  // The same as copy construction, into this object.
  virtual void CopyFrom(const Unit& other) override;
  void SetInstanceId(std::string id) { instanceId = std::move(id); }
  // Replaces the three stats with new FloatStats (minimum 1, maximum the largest float).
  void SetNewUnitStats(int32_t attack, int32_t pass, int32_t defense);

  // The stat of that type; nullptr for a value that is not one of the three.
  const FloatStat* GetFloatStat(EStatType type) const;

  // The catalog modifier of the unit's frame; -1 (and an error line) for a frame outside 1..3.
  virtual float GetATKModifier() const;
  virtual float GetDEFModifier() const;
  virtual float GetPASSModifier() const;
  virtual void ApplyStatModifier(const StatModifier& m);
  virtual void RemoveStatModifier(const StatModifier& m);
  virtual void RemoveAllStatModifiers();
  // The stat's baseValue, modValue and totalValue, truncated toward zero.
  virtual int32_t GetStatBaseValue(EStatType type) const;
  virtual int32_t GetStatModValue(EStatType type) const;
  virtual int32_t GetAreaStat(EStatType type) const;
  // Power of the integer totals (or bases) by role; stored in lastCalculedPower.
  virtual float GetTotalPower() const;
  virtual float GetBasePower() const;

  // Progression. The Pre... operations return a new unit and leave this one unchanged.
  bool CanImprove() const { return level < levelMax; }
  std::shared_ptr<Unit> PreImprove(int32_t xpToAdd) const;
  Unit& Improve(int32_t xpToAdd);
  bool CanRankUp() const { return level == levelMax && star < starMax; }
  std::shared_ptr<Unit> PreRankUp() const;
  Unit& RankUp();
  bool CanPromote() const { return level == levelMax && star == starMax && metal != Rarity::GOLD; }
  std::shared_ptr<Unit> PrePromote() const;
  // Takes the promoted values and returns the preview copy (a separate object), not this unit.
  std::shared_ptr<Unit> Promote();
  // The bonus this unit gives as a sacrifice to unitToLevelUp.
  LevelUpBonus GetLevelUpBonus(const Unit* unitToLevelUp) const;

  // League fit against a requirement's (star, metal).
  bool FitsLeagueMinRequirements(int32_t minStar, Rarity minMetal) const;
  bool FitsLeagueMaxRequirements(int32_t maxStar, Rarity maxMetal) const;
  // When the unit breaks the range, only its metal moves to the nearest bound (minimum first).
  Unit& ForceToFitLeagueRequirements(int32_t minStar, Rarity minMetal, int32_t maxStar,
                                     Rarity maxMetal);
  std::shared_ptr<NotFitsRequirementsUnit> GetNotFitsRequirementsUnit() const;

  // Units compare by instance id.
  bool Equals(const Item& other) const override;
  size_t GetHashCode() const override;
  virtual std::string ToString() const;
  // "[id, Position = i, Lvl = l , Frame = F , Metal = M , Star = s] " per occupied entry.
  static std::string ToUnitsString(const std::vector<std::shared_ptr<Unit>>& units);

 protected:
  FloatStat* MutableStat(EStatType type);
  // Recomputes levelMax, xpMax and the three stat bases from the formulas.
  void DeriveFromFormulas();

 private:
  std::array<FloatStat, 3> unitStats_;
};

}  // namespace zq
