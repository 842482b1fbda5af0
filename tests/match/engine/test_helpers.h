// Small builders for the match engine tests: units with given stats (no balancing tables
// needed) and formations from a slot mask and rule texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/engine/formations/formation.h"
#include "match/engine/lineup/line_up.h"
#include "match/engine/units/unit.h"

namespace zq::testing {

inline std::shared_ptr<Unit> MakeUnit(const std::string& instanceId, const std::string& catalogId,
                                      EUnitType type, int atk, int pass, int def,
                                      Rarity metal = Rarity::BRONZE, int star = 1) {
  auto u = std::make_shared<Unit>();
  u->id = catalogId;
  u->instanceId = instanceId;
  u->unitType = type;
  u->metal = metal;
  u->frame = Rarity::BRONZE;
  u->star = star;
  u->levelMax = 10 * star;
  u->SetNewUnitStats(atk, pass, def);
  return u;
}

// A mask with '1' at the given slots.
inline std::string Mask(const std::vector<int>& slots) {
  std::string m(24, '0');
  for (int s : slots) m[s] = '1';
  return m;
}

struct RuleText {
  int conditionType;
  std::string condition;
  int modifierType;
  std::string modifier;
};

inline std::shared_ptr<Formation> MakeFormation(const std::string& id, const std::string& mask,
                                                const std::vector<RuleText>& rules = {}) {
  std::vector<SynergyRule> built;
  for (const RuleText& r : rules) {
    built.push_back(SynergyRule::Create(r.conditionType, r.condition, r.modifierType, r.modifier));
  }
  return std::make_shared<Formation>(id, "Formation", mask, std::move(built),
                                     std::vector<SlotOffset>{});
}

// 24 entries with the given units at the given slots.
inline LineUp::Units Slots(const std::vector<std::pair<int, std::shared_ptr<Unit>>>& placed) {
  LineUp::Units units(24);
  for (const auto& [slot, unit] : placed) units[slot] = unit;
  return units;
}

}  // namespace zq::testing
