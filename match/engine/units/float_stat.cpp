/*
 * Keeps a stat's total and its difference from the base in step with the modifiers applied to it.
 * Each change to the base or to a modifier list ends in Refresh, which sums both lists again and
 * passes the sums to CalculaTotalValue for scaling and clamping. Nothing is updated incrementally,
 * so removing a modifier leaves no rounding residue behind.
 */
#include "match/engine/units/float_stat.h"

#include <algorithm>

namespace zq {

FloatStat::FloatStat(EStatType type, float baseValue, float minValue, float maxValue)
    : type_(type), baseValue_(baseValue), minValue_(minValue), maxValue_(maxValue) {
  // During construction the virtual CalculaTotalValue resolves to this class's version, not to a
  // subclass's override.
  Refresh();
}

void FloatStat::UpdateBaseValue(float v) {
  baseValue_ = v;
  Refresh();
}

void FloatStat::Apply(const StatModifier& m) {
  switch (m.applicationYype) {
    case EStatModifierApplicationType::ADDICTIVE:
      additiveMods_.push_back(m);
      break;
    case EStatModifierApplicationType::MULTIPLICATIVE:
      multiplicativeMods_.push_back(m);
      break;
    default:
      return;
  }
  Refresh();
}

void FloatStat::Remove(const StatModifier& m) {
  std::vector<StatModifier>* list = nullptr;
  if (m.applicationYype == EStatModifierApplicationType::ADDICTIVE) list = &additiveMods_;
  if (m.applicationYype == EStatModifierApplicationType::MULTIPLICATIVE)
    list = &multiplicativeMods_;
  if (list != nullptr) {
    // Equal modifiers may be applied more than once; one call removes one of them, and a modifier
    // that is not found changes nothing.
    auto it = std::find(list->begin(), list->end(), m);
    if (it != list->end()) list->erase(it);
  }
  Refresh();
}

void FloatStat::RemoveAll() {
  additiveMods_.clear();
  multiplicativeMods_.clear();
  Refresh();
}

void FloatStat::CalculaTotalValue(float additiveTotal, float multiplicativeTotal) {
  // Percentages are summed before scaling: two of +50 double the value rather than giving 2.25
  // times.
  float v = (1.0f + multiplicativeTotal / 100.0f) * (baseValue_ + additiveTotal);
  if (v < minValue_) {
    v = minValue_;
  } else if (v > maxValue_) {
    v = maxValue_;
  }
  totalValue_ = v;
}

void FloatStat::Refresh() {
  float a = 0;
  for (const StatModifier& m : additiveMods_) a += m.value;
  float p = 0;
  for (const StatModifier& m : multiplicativeMods_) p += m.value;
  CalculaTotalValue(a, p);
  // Includes the effect of clamping: base 0 with a minimum of 1 and no modifiers gives a total of
  // 1 and a modValue of 1.
  modValue_ = totalValue_ - baseValue_;
}

}  // namespace zq
