// FloatStat: a stat value with additive and multiplicative modifiers, clamped to a range.
//
// After every change: totalValue = clamp((1 + M / 100) * (baseValue + A), minValue, maxValue),
// where A sums the additive modifiers and M the multiplicative percentages, each in the order
// they were applied; modValue = totalValue - baseValue. Single-precision throughout.
//
//   FloatStat s(EStatType::ATTACK, 10, 1, std::numeric_limits<float>::max());
//   s.Apply({EStatModifierApplicationType::ADDICTIVE, EStatType::ATTACK, 5});
//   s.Apply({EStatModifierApplicationType::MULTIPLICATIVE, EStatType::ATTACK, 100});
//   s.totalValue();  // 30
#pragma once

#include <vector>

#include "match/engine/units/stat_modifier.h"

namespace zq {

class FloatStat {
 public:
  FloatStat() : FloatStat(EStatType::ATTACK, 0, 0, 0) {}
  FloatStat(EStatType type, float baseValue, float minValue, float maxValue);
  virtual ~FloatStat() = default;
  FloatStat(const FloatStat&) = default;
  FloatStat& operator=(const FloatStat&) = default;

  EStatType type() const { return type_; }
  float baseValue() const { return baseValue_; }
  float modValue() const { return modValue_; }
  float totalValue() const { return totalValue_; }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  const std::vector<StatModifier>& additiveMods() const { return additiveMods_; }
  const std::vector<StatModifier>& multiplicativeMods() const { return multiplicativeMods_; }

  // Sets the base and refreshes; modifiers stay.
  void UpdateBaseValue(float v);
  // Appends to the list of the modifier's application type and refreshes; other types ignored.
  void Apply(const StatModifier& m);
  // Removes the first equal modifier of its application type's list, then refreshes.
  void Remove(const StatModifier& m);
  // Clears both lists and refreshes.
  void RemoveAll();

 protected:
  // Sets totalValue from the two sums (the invariant above).
  virtual void CalculaTotalValue(float additiveTotal, float multiplicativeTotal);

 private:
  void Refresh();

  EStatType type_;
  float baseValue_;
  float modValue_ = 0;
  float totalValue_ = 0;
  float minValue_;
  float maxValue_;
  std::vector<StatModifier> additiveMods_;
  std::vector<StatModifier> multiplicativeMods_;
};

}  // namespace zq
