// Synergy rules of a formation.
//
// A rule joins one condition (a unit of at least a given metal and stars in a given slot, and,
// in a league line-up, every unit fitting the league) to one modifier: a percentage boost of the
// source unit's power / 10 to listed stats of other slots (PositionMultiplyStat), or the source
// unit's stat totals added to field areas (AreaAddStat). Rules run in catalog order on every
// line-up re-evaluation, so a unit boosted by an earlier rule passes a larger boost on later.
// Every evaluation reports feedback records, active or not.
//
// The condition and modifier are read from the catalog's balancing-data JSON. Slots, metals,
// stats and areas outside their ranges make the rule invalid: it is kept with no condition and no
// modifier, never applies and reports nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/global/global_values.h"
#include "match/engine/formations/synergy_feedback.h"
#include "match/engine/units/stat_modifier.h"
#include "match/engine/units/unit_enums.h"

namespace zq {

class ISynergyTarget;

enum class ESynergyConditionType : int32_t { UnitPositionFrameRole = 0 };
enum class ESynergyModifierType : int32_t { PositionMultiplyStat = 0, AreaAddStat = 1 };

class ISynergyCondition {
 public:
  virtual ~ISynergyCondition() = default;
  // Writes the condition's metal, stars and position and whether it holds into data; returns
  // data.isActive.
  virtual bool Validate(const ISynergyTarget& lineUp, SynergyFeedbackConditionData& data) const = 0;
};

class ISynergyModifier {
 public:
  virtual ~ISynergyModifier() = default;
  virtual void Apply(ISynergyTarget& lineUp) = 0;
  virtual void GenerateFeedback(std::vector<SynergyFeedbackModifierData>& list) const = 0;
};

class UnitPositionFrameRoleCondition : public ISynergyCondition {
 public:
  int position = 0;
  Rarity metal = Rarity::BRONZE;
  int stars = 0;

  UnitPositionFrameRoleCondition() = default;
  UnitPositionFrameRoleCondition(int slot, Rarity minMetal, int minStars)
      : position(slot), metal(minMetal), stars(minStars) {}
  // Reads {"position", "metal", "stars"}; an error text when it cannot.
  static std::unique_ptr<UnitPositionFrameRoleCondition> FromJson(std::string_view json,
                                                                  std::string* error);

  // Active when the slot holds a unit, the line-up has no league or every unit fits it, and the
  // unit's metal is above the condition's, or equal with at least its stars.
  bool Validate(const ISynergyTarget& lineUp, SynergyFeedbackConditionData& data) const override;
  std::string ToString() const;
};

class PositionMultiplyStatModifier : public ISynergyModifier {
 public:
  int positionFrom = 0;
  std::vector<EStatType> stats;
  std::vector<int> positionsTo;
  // Rebuilt at each application, one per entry of stats.
  std::vector<StatModifier> modifiers;

  static std::unique_ptr<PositionMultiplyStatModifier> FromJson(std::string_view json,
                                                                std::string* error);
  // MULTIPLICATIVE modifiers of the source's total power / 10 on each target slot. Nothing when
  // the source slot is empty.
  void Apply(ISynergyTarget& lineUp) override;
  void GenerateFeedback(std::vector<SynergyFeedbackModifierData>& list) const override;
};

class AreaAddStatModifier : public ISynergyModifier {
 public:
  int positionFrom = 0;
  std::vector<EStatType> stats;
  std::vector<EFieldAreas> areasTo;
  std::vector<StatModifier> modifiers;

  static std::unique_ptr<AreaAddStatModifier> FromJson(std::string_view json, std::string* error);
  // ADDICTIVE modifiers of the source's integer stat totals on each target field area. Nothing
  // when the source slot is empty.
  void Apply(ISynergyTarget& lineUp) override;
  void GenerateFeedback(std::vector<SynergyFeedbackModifierData>& list) const override;
};

class SynergyRule {
 public:
  std::unique_ptr<ISynergyCondition> condition;
  std::unique_ptr<ISynergyModifier> modifier;
  // The condition's last result and the modifier's feedback of the last evaluation.
  SynergyFeedbackConditionData feedbackConditionData;
  std::vector<SynergyFeedbackModifierData> feedbackModifierData;

  SynergyRule();
  SynergyRule(std::unique_ptr<ISynergyCondition> c, std::unique_ptr<ISynergyModifier> m);
  SynergyRule(SynergyRule&&) = default;
  SynergyRule& operator=(SynergyRule&&) = default;

  // Builds a rule from the catalog's types and balancing-data texts. An unknown type or data
  // that cannot be read leaves that part empty and appends a line to *errors (when given).
  static SynergyRule Create(int32_t conditionType, std::string_view conditionData,
                            int32_t modifierType, std::string_view modifierData,
                            std::vector<std::string>* errors = nullptr);

  bool IsValid() const { return condition != nullptr && modifier != nullptr; }

  // Validates the condition, appends one feedback record per modifier target to feedback
  // (inactive rules too), and applies the modifier when the condition holds; returns whether it
  // did.
  bool TryValidateAndApply(ISynergyTarget& lineUp, std::vector<SynergyFeedbackData>& feedback);

  // A debug text of feedback records.
  static std::string LogFeedbackData(const std::vector<SynergyFeedbackData>& list);
};

}  // namespace zq
