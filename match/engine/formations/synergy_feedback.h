// Feedback records of the synergy rules: what each rule needs and what it boosts, reported on
// every evaluation (active or not) so the line-up screens can draw arrows and lines.
#pragma once

#include "match/engine/units/unit_enums.h"

namespace zq {

struct SynergyFeedbackConditionData {
  Rarity metal = Rarity::BRONZE;
  int stars = 0;
  bool isActive = false;
  // The condition's slot.
  int position = 0;
};

struct SynergyFeedbackModifierData {
  int slotFrom = 0;
  // A slot, or an EFieldAreas value when isArea.
  int slotTo = 0;
  bool isArea = false;
};

struct SynergyFeedbackData {
  SynergyFeedbackConditionData condition;
  SynergyFeedbackModifierData modifier;
};

}  // namespace zq
