// LineUp: the 24-slot line-up grid under a Formation, with its row and field-area values.
//
// A line-up holds its own copies of units (it clones what it is given) and re-evaluates itself
// from scratch after every change: the role bonus of each slot, the formation's synergy rules,
// then the attack, defense and pass totals of the six rows and the three field areas. The
// field-area totals are what the match simulation rolls with. In a league line-up (a LeagueEntity
// attached) synergies need every unit to fit the league.
//
//   LineUp lineUp(0, formation, units);
//   lineUp.GetFieldAreaValue(EFieldAreas::MIDFIELD, EStatType::PASS);
//   lineUp.SetUnit(otherUnit, 11);   // re-evaluates
//
// Not thread-safe; everything runs on the main thread.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/errors/zq_error.h"
#include "frame/global/global_values.h"
#include "match/engine/formations/formation.h"
#include "match/engine/formations/synergy_feedback.h"
#include "match/engine/formations/synergy_target.h"
#include "match/engine/formations/zone_values.h"
#include "match/engine/lineup/area.h"
#include "match/engine/units/unit.h"
#include "records/league_records.h"

namespace zq {

class LeagueEntity;
class LineUp;

// The operations screens and snapshots use on any line-up.
class ILineUp : public ISynergyTarget {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  virtual ~ILineUp() = default;

  virtual int id() const = 0;
  virtual const std::vector<std::string>& GetInstanceIds() = 0;
  virtual const Units& GetUnits() const = 0;
  virtual float GetFieldAreaValue(EFieldAreas area, EStatType stat) const = 0;
  virtual AreasByField GetAreas() const = 0;
  virtual Area GetAreaStats(EFieldAreas area) const = 0;
  virtual void CopyFrom(const LineUp& other) = 0;
  virtual std::shared_ptr<LineUp> Clone(int newId) const = 0;
  virtual void SetNewFormation(std::shared_ptr<Formation> formation) = 0;
  virtual const std::vector<SynergyFeedbackData>& GetSynergyFeedbackData() const = 0;
  virtual float GetTotalStatValue(EStatType stat) const = 0;
  virtual float GetAvarageStatValue(EStatType stat) const = 0;
  virtual float GetTotalPower() const = 0;
  virtual bool SetUnit(const std::shared_ptr<Unit>& unit, int slot) = 0;
  virtual bool SwapUnits(const std::shared_ptr<Unit>& unit1, const std::shared_ptr<Unit>& unit2,
                         int slot1, int slot2) = 0;
  virtual std::shared_ptr<Unit> GetUnitAtPosition(int slot) const = 0;
  virtual int GetUnitPosition(const Unit* unit) const = 0;
  virtual void RemoveUnit(int slot, bool refresh) = 0;
  virtual void RemoveAllUnits() = 0;
  virtual bool RemoveUnitByID(const std::string& instanceId) = 0;
  virtual bool ContainsUnit(const Unit* unit) const = 0;
  virtual bool TryUpdateUnit(const Unit& unit) = 0;
  virtual void ApplyModifier(int slot, const StatModifier& m, bool refresh) = 0;
  virtual void ApplyModifier(ERowAreas row, const StatModifier& m, bool refresh) = 0;
  virtual void ApplyModifier(EFieldAreas area, const StatModifier& m, bool refresh) = 0;
  virtual void RemoveModifier(int slot, const StatModifier& m, bool refresh) = 0;
  virtual void RemoveModifier(ERowAreas row, const StatModifier& m, bool refresh) = 0;
  virtual void RemoveModifier(EFieldAreas area, const StatModifier& m, bool refresh) = 0;
  virtual std::string PowerToString() const = 0;
  virtual std::string ToUnitsString() const = 0;
};

class LineUp : public ILineUp {
 public:
  // Role bonuses (MULTIPLICATIVE): +100 to the role's stat in its row, and a keeper's +100 or
  // an outfield unit's -90 defense in goal.
  static const StatModifier DefaultAttackBonus;
  static const StatModifier DefaultPassBonus;
  static const StatModifier DefaultDefenseBonus;
  static const StatModifier DefaultGoalkeeperBonus;
  static const StatModifier DefaultGoalkeeperPenaulty;

  // The field areas in the order ATTACK, MIDFIELD, DEFENSE.
  static constexpr std::array<EFieldAreas, 3> allFieldAreas = {
      EFieldAreas::ATTACK, EFieldAreas::MIDFIELD, EFieldAreas::DEFENSE};

  // Called with a GetLineUpFailed error when a line-up is built from units its formation does
  // not accept. By default the error is logged; the app routes it to the fatal error handler.
  // Construction continues either way.
  using InvalidLineUpHandler = std::function<void(const ZqError& error)>;
  static void SetInvalidLineUpHandler(InvalidLineUpHandler handler);

  // Clones the given units (empty entries stay empty; a shorter list is padded to 24) and
  // evaluates the line-up. Unless isCopyFormationToCreateLeagueLineUp, first tests the units
  // against the formation and reports an invalid list.
  LineUp(int lineUpId, std::shared_ptr<Formation> lineUpFormation, const Units& units,
         bool isCopyFormationToCreateLeagueLineUp = false);
  LineUp(const LineUp&) = delete;
  LineUp& operator=(const LineUp&) = delete;

  int id() const override { return id_; }
  void SetId(int value) { id_ = value; }
  const std::shared_ptr<Formation>& formation() const { return formation_; }
  bool IsCopyFormationToCreateLeagueLineUp() const { return isCopyFormationToCreateLeagueLineUp_; }
  const std::shared_ptr<zq::LeagueEntity>& LeagueEntity() const override { return leagueEntity_; }
  // Attached by the owner after construction; evaluated with it at the next change.
  void SetLeagueEntity(std::shared_ptr<zq::LeagueEntity> entity) {
    leagueEntity_ = std::move(entity);
  }
  // The failure of the construction's validity test, if it failed.
  const std::optional<ZqError>& ValidityError() const { return validityError_; }

  // Reading.
  const Units& GetUnits() const override { return units_; }
  std::shared_ptr<Unit> GetUnitAtPosition(int slot) const override;
  int GetUnitPosition(const Unit* unit) const override;
  bool ContainsUnit(const Unit* unit) const override;
  // The reused list of the 24 instance ids ("" for empty slots); valid until the next call.
  const std::vector<std::string>& GetInstanceIds() override;
  std::set<std::string> GetInstanceIdsSet() const;
  std::vector<std::string> GetUnitInstanceIds() const;
  const ZoneValues& RowAreaValues(ERowAreas row) const;
  const ZoneValues& FieldAreaValues(EFieldAreas area) const;
  // The area's total of the stat; -1 for a stat type that is not one of the three.
  float GetFieldAreaValue(EFieldAreas area, EStatType stat) const override;
  Area GetAreaStats(EFieldAreas area) const override;
  AreasByField GetAreas() const override;
  float GetTotalStatValue(EStatType stat) const override;
  float GetAvarageStatValue(EStatType stat) const override;
  // floor of the mean power of the occupied slots, 0 when none.
  float GetTotalPower() const override;
  const std::vector<SynergyFeedbackData>& GetSynergyFeedbackData() const override {
    return synergyFeedbackData_;
  }
  std::string ToString() const;
  std::string ToUnitsString() const override;
  std::string PowerToString() const override;

  // Changing; each re-evaluates unless said otherwise. Slots outside 0-23 change nothing.
  bool SetUnit(const std::shared_ptr<Unit>& unit, int slot) override;
  bool SwapUnits(const std::shared_ptr<Unit>& unit1, const std::shared_ptr<Unit>& unit2, int slot1,
                 int slot2) override;
  bool TryUpdateUnit(const Unit& unit) override;
  void RemoveUnit(int slot, bool refresh) override;
  void RemoveAllUnits() override;
  bool RemoveUnitByID(const std::string& instanceId) override;
  // Re-seats the occupied slots, in order, into the new formation's usable slots.
  void SetNewFormation(std::shared_ptr<Formation> newFormation) override;
  void ApplyModifier(int slot, const StatModifier& m, bool refresh) override;
  void ApplyModifier(ERowAreas row, const StatModifier& m, bool refresh) override;
  void ApplyModifier(EFieldAreas area, const StatModifier& m, bool refresh) override;
  void RemoveModifier(int slot, const StatModifier& m, bool refresh) override;
  void RemoveModifier(ERowAreas row, const StatModifier& m, bool refresh) override;
  void RemoveModifier(EFieldAreas area, const StatModifier& m, bool refresh) override;

  // Copying. Clone builds a new line-up from the current units (cloned) with the same formation,
  // flag and league entity. CopyFrom takes the other's id, unit objects (shared), formation and
  // its own copy of the row and area values, without re-evaluation.
  std::shared_ptr<LineUp> Clone(int newId) const override;
  void CopyFrom(const LineUp& other) override;
  // A clone in which every unit's metal is forced into the league's range; not re-evaluated.
  std::shared_ptr<LineUp> MakeUpToFitLeagueRequirements(int32_t minStar, Rarity minMetal,
                                                        int32_t maxStar, Rarity maxMetal) const;
  // The same with the bounds of a league's requirements record.
  std::shared_ptr<LineUp> MakeUpToFitLeagueRequirements(
      const Server::LeagueRequirements& requirements) const {
    return MakeUpToFitLeagueRequirements(
        requirements.minUnit.star, static_cast<Rarity>(requirements.minUnit.metal),
        requirements.maxUnit.star, static_cast<Rarity>(requirements.maxUnit.metal));
  }

  // The full re-evaluation every change runs.
  void RefreshSynergies();

 private:
  static bool IsSlot(int slot) {
    return slot >= 0 && slot < GlobalValues::Formation::FORMATION_SIZE;
  }
  void ApplyDefaultModifiers(int slot, Unit& unit);
  void RecomputeRowsAndAreas();
  ZoneValues* MutableRow(ERowAreas row);
  ZoneValues* MutableArea(EFieldAreas area);

  int id_;
  std::shared_ptr<Formation> formation_;
  bool isCopyFormationToCreateLeagueLineUp_;
  std::shared_ptr<zq::LeagueEntity> leagueEntity_;
  Units units_;
  std::vector<std::string> instanceIds_;
  Units auxUnitList_;
  std::vector<SynergyFeedbackData> synergyFeedbackData_;
  std::array<ZoneValues, 6> rowAreaValues_;
  std::array<ZoneValues, 3> fieldAreaValues_;
  std::optional<ZqError> validityError_;
};

// A league paired with the line-up used in it.
struct LeagueLineUp {
  std::string LeagueId;
  std::shared_ptr<zq::LineUp> LineUp;
};

}  // namespace zq
