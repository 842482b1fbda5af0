#include "match/engine/formations/synergy_rule.h"

#include <nlohmann/json.hpp>

#include "frame/global/global_values.h"
#include "match/engine/formations/synergy_target.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/units/unit.h"

namespace zq {

namespace {

using nlohmann::json;

bool ReadInt(const json& j, const char* key, int* out, std::string* error) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;  // absent fields keep their default
  if (!it->is_number_integer()) {
    if (error) *error = std::string("\"") + key + "\" is not an integer";
    return false;
  }
  int64_t v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) {
    if (error) *error = std::string("\"") + key + "\" is out of range";
    return false;
  }
  *out = static_cast<int>(v);
  return true;
}

bool ReadIntList(const json& j, const char* key, std::vector<int>* out, std::string* error) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_array()) {
    if (error) *error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  for (const json& e : *it) {
    if (!e.is_number_integer()) {
      if (error) *error = std::string("\"") + key + "\" holds a value that is not an integer";
      return false;
    }
    int64_t v = e.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) {
      if (error) *error = std::string("\"") + key + "\" holds a value out of range";
      return false;
    }
    out->push_back(static_cast<int>(v));
  }
  return true;
}

bool ParseObject(std::string_view text, json* out, std::string* error) {
  *out = json::parse(text.begin(), text.end(), nullptr, false);
  if (out->is_discarded() || !out->is_object()) {
    if (error) *error = "balancing data is not a JSON object";
    return false;
  }
  return true;
}

bool IsSlot(int v) {
  return v >= 0 && v < GlobalValues::Formation::FORMATION_SIZE;
}

bool ReadStats(const json& j, std::vector<EStatType>* out, std::string* error) {
  std::vector<int> raw;
  if (!ReadIntList(j, "stats", &raw, error)) return false;
  for (int v : raw) {
    if (v < 0 || v > 2) {
      if (error) *error = "stat type " + std::to_string(v) + " is out of range";
      return false;
    }
    out->push_back(static_cast<EStatType>(v));
  }
  return true;
}

bool ReadSource(const json& j, int* positionFrom, std::string* error) {
  if (!ReadInt(j, "positionFrom", positionFrom, error)) return false;
  if (!IsSlot(*positionFrom)) {
    if (error) *error = "source slot " + std::to_string(*positionFrom) + " is out of range";
    return false;
  }
  return true;
}

}  // namespace

// --- UnitPositionFrameRoleCondition ---

std::unique_ptr<UnitPositionFrameRoleCondition> UnitPositionFrameRoleCondition::FromJson(
    std::string_view text, std::string* error) {
  json j;
  if (!ParseObject(text, &j, error)) return nullptr;
  auto c = std::make_unique<UnitPositionFrameRoleCondition>();
  int metalValue = 0;
  if (!ReadInt(j, "position", &c->position, error) || !ReadInt(j, "metal", &metalValue, error) ||
      !ReadInt(j, "stars", &c->stars, error)) {
    return nullptr;
  }
  if (!IsSlot(c->position)) {
    if (error) *error = "condition slot " + std::to_string(c->position) + " is out of range";
    return nullptr;
  }
  c->metal = static_cast<Rarity>(metalValue);
  if (!IsValidRarity(c->metal)) {
    if (error) *error = "condition metal " + std::to_string(metalValue) + " is out of range";
    return nullptr;
  }
  return c;
}

bool UnitPositionFrameRoleCondition::Validate(const ISynergyTarget& lineUp,
                                              SynergyFeedbackConditionData& data) const {
  data.metal = metal;
  data.stars = stars;
  data.position = position;
  const Unit* unit = lineUp.GetUnitAtPosition(position).get();
  bool active = unit != nullptr;
  if (active && lineUp.LeagueEntity() != nullptr) {
    active = lineUp.LeagueEntity()->LineUpUnitsFitsRequirements(lineUp.GetUnits());
  }
  if (active) {
    active = unit->metal > metal || (unit->metal == metal && unit->star >= stars);
  }
  data.isActive = active;
  return active;
}

std::string UnitPositionFrameRoleCondition::ToString() const {
  return "[UnitPositionFrameRoleCondition] position(" + std::to_string(position) + ") frame(" +
         zq::ToString(metal) + ") stars(" + std::to_string(stars) + ")";
}

// --- PositionMultiplyStatModifier ---

std::unique_ptr<PositionMultiplyStatModifier> PositionMultiplyStatModifier::FromJson(
    std::string_view text, std::string* error) {
  json j;
  if (!ParseObject(text, &j, error)) return nullptr;
  auto m = std::make_unique<PositionMultiplyStatModifier>();
  if (!ReadSource(j, &m->positionFrom, error) || !ReadStats(j, &m->stats, error) ||
      !ReadIntList(j, "positionsTo", &m->positionsTo, error)) {
    return nullptr;
  }
  for (int slot : m->positionsTo) {
    if (!IsSlot(slot)) {
      if (error) *error = "target slot " + std::to_string(slot) + " is out of range";
      return nullptr;
    }
  }
  return m;
}

void PositionMultiplyStatModifier::Apply(ISynergyTarget& lineUp) {
  modifiers.clear();
  std::shared_ptr<Unit> source = lineUp.GetUnitAtPosition(positionFrom);
  if (source == nullptr) return;
  for (EStatType stat : stats) {
    float power = source->GetTotalPower();
    modifiers.emplace_back(EStatModifierApplicationType::MULTIPLICATIVE, stat,
                           power / GlobalValues::Formation::SYNERGY_POWER_DIVIDER);
  }
  for (int slot : positionsTo) {
    for (const StatModifier& m : modifiers) lineUp.ApplyModifier(slot, m, false);
  }
}

void PositionMultiplyStatModifier::GenerateFeedback(
    std::vector<SynergyFeedbackModifierData>& list) const {
  for (int slot : positionsTo) list.push_back({positionFrom, slot, false});
}

// --- AreaAddStatModifier ---

std::unique_ptr<AreaAddStatModifier> AreaAddStatModifier::FromJson(std::string_view text,
                                                                   std::string* error) {
  json j;
  if (!ParseObject(text, &j, error)) return nullptr;
  auto m = std::make_unique<AreaAddStatModifier>();
  std::vector<int> areas;
  if (!ReadSource(j, &m->positionFrom, error) || !ReadStats(j, &m->stats, error) ||
      !ReadIntList(j, "areasTo", &areas, error)) {
    return nullptr;
  }
  for (int a : areas) {
    if (a < 0 || a > 2) {
      if (error) *error = "target area " + std::to_string(a) + " is out of range";
      return nullptr;
    }
    m->areasTo.push_back(static_cast<EFieldAreas>(a));
  }
  return m;
}

void AreaAddStatModifier::Apply(ISynergyTarget& lineUp) {
  modifiers.clear();
  std::shared_ptr<Unit> source = lineUp.GetUnitAtPosition(positionFrom);
  if (source == nullptr) return;
  for (EStatType stat : stats) {
    modifiers.emplace_back(EStatModifierApplicationType::ADDICTIVE, stat,
                           static_cast<float>(source->GetAreaStat(stat)));
  }
  for (EFieldAreas area : areasTo) {
    for (const StatModifier& m : modifiers) lineUp.ApplyModifier(area, m, false);
  }
}

void AreaAddStatModifier::GenerateFeedback(std::vector<SynergyFeedbackModifierData>& list) const {
  for (EFieldAreas area : areasTo) list.push_back({positionFrom, static_cast<int>(area), true});
}

// --- SynergyRule ---

SynergyRule::SynergyRule() {
  feedbackModifierData.reserve(5);
}

SynergyRule::SynergyRule(std::unique_ptr<ISynergyCondition> c, std::unique_ptr<ISynergyModifier> m)
    : condition(std::move(c)), modifier(std::move(m)) {
  feedbackModifierData.reserve(5);
}

SynergyRule SynergyRule::Create(int32_t conditionType, std::string_view conditionData,
                                int32_t modifierType, std::string_view modifierData,
                                std::vector<std::string>* errors) {
  SynergyRule rule;
  std::string error;
  if (conditionType == static_cast<int32_t>(ESynergyConditionType::UnitPositionFrameRole)) {
    rule.condition = UnitPositionFrameRoleCondition::FromJson(conditionData, &error);
  } else {
    error = "unknown condition type " + std::to_string(conditionType);
  }
  if (rule.condition == nullptr && errors != nullptr) errors->push_back("condition: " + error);
  error.clear();
  if (modifierType == static_cast<int32_t>(ESynergyModifierType::PositionMultiplyStat)) {
    rule.modifier = PositionMultiplyStatModifier::FromJson(modifierData, &error);
  } else if (modifierType == static_cast<int32_t>(ESynergyModifierType::AreaAddStat)) {
    rule.modifier = AreaAddStatModifier::FromJson(modifierData, &error);
  } else {
    error = "unknown modifier type " + std::to_string(modifierType);
  }
  if (rule.modifier == nullptr && errors != nullptr) errors->push_back("modifier: " + error);
  // Half a rule cannot be evaluated: keep neither part.
  if (!rule.IsValid()) {
    rule.condition.reset();
    rule.modifier.reset();
  }
  return rule;
}

bool SynergyRule::TryValidateAndApply(ISynergyTarget& lineUp,
                                      std::vector<SynergyFeedbackData>& feedback) {
  feedbackModifierData.clear();
  if (!IsValid()) return false;
  condition->Validate(lineUp, feedbackConditionData);
  modifier->GenerateFeedback(feedbackModifierData);
  for (const SynergyFeedbackModifierData& m : feedbackModifierData) {
    feedback.push_back({feedbackConditionData, m});
  }
  if (!feedbackConditionData.isActive) return false;
  modifier->Apply(lineUp);
  return true;
}

std::string SynergyRule::LogFeedbackData(const std::vector<SynergyFeedbackData>& list) {
  std::string out = "Select me!";
  for (const SynergyFeedbackData& d : list) {
    out += "\nCondition (Position=" + std::to_string(d.condition.position) +
           ", Frame=" + zq::ToString(d.condition.metal) +
           ", Stars=" + std::to_string(d.condition.stars) +
           ", IsActive=" + (d.condition.isActive ? "True" : "False") +
           "), Modifier(SlotFrom=" + std::to_string(d.modifier.slotFrom) +
           ", SlotTo=" + std::to_string(d.modifier.slotTo) +
           ", IsArea=" + (d.modifier.isArea ? "True" : "False") + ")";
  }
  return out;
}

}  // namespace zq
