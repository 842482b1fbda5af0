/*
 * Turns the condition and modifier texts of a catalog synergy into rule objects and runs them
 * against a line-up. SynergyRule::Create picks a reader by type number; each FromJson reads its
 * text through BalancingData, checks the ranges and returns null with a message on failure.
 * TryValidateAndApply then evaluates the condition, reports feedback whether or not it holds, and
 * applies the modifier only when it does. Rules and modifiers keep working lists that the next
 * evaluation overwrites.
 */
#include "match/engine/formations/synergy_rule.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "frame/global/global_values.h"
#include "match/engine/formations/synergy_target.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/units/unit.h"

namespace zq {

namespace {

using nlohmann::json;

// A rule's balancing data. The usual short objects of integers and integer lists are read
// straight from the text; anything else (other kinds of value, escapes, a repeated key, a number
// with a fraction or of many digits, text that is not JSON) goes through the document parser, so
// what is accepted, every value and every message stay as the document reading gives them.
class BalancingData {
 public:
  // After a plain read the entries hold views into text, so the text must outlive the later Read
  // calls. The FromJson methods meet this by using the object only while their own text argument
  // is in scope.
  bool Parse(std::string_view text, std::string* error) {
    if (ReadPlain(text)) return true;
    plain_ = false;
    // The last argument turns exceptions off: bad text gives a discarded document, which the next
    // test reports as an error.
    doc_ = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc_.is_discarded() || !doc_.is_object()) {
      if (error) *error = "balancing data is not a JSON object";
      return false;
    }
    return true;
  }

  // Absent (or null) fields keep their default.
  bool ReadInt(const char* key, int* out, std::string* error) const {
    int64_t v = 0;
    // A plain read never contains null, because ReadPlain refuses it, so a missing key is the one
    // case that keeps the default here.
    if (plain_) {
      const Entry* e = Find(key);
      if (e == nullptr) return true;
      if (e->isList) return NotAnInteger(key, error);
      v = numbers_[e->first];
    } else {
      auto it = doc_.find(key);
      if (it == doc_.end() || it->is_null()) return true;
      if (!it->is_number_integer()) return NotAnInteger(key, error);
      v = it->get<int64_t>();
    }
    // The check is made on 64 bits before narrowing, so 2147483648 is refused instead of wrapping
    // to a negative int.
    if (v < INT32_MIN || v > INT32_MAX) {
      if (error) *error = std::string("\"") + key + "\" is out of range";
      return false;
    }
    *out = static_cast<int>(v);
    return true;
  }

  // Values are appended to *out, which is not cleared first. On failure the values before the bad
  // one stay in it, so callers must drop the list when this returns false.
  bool ReadIntList(const char* key, std::vector<int>* out, std::string* error) const {
    if (plain_) {
      const Entry* e = Find(key);
      if (e == nullptr) return true;
      if (!e->isList) return NotAList(key, error);
      for (size_t i = e->first; i < e->first + e->count; ++i) {
        if (!Append(key, numbers_[i], out, error)) return false;
      }
      return true;
    }
    auto it = doc_.find(key);
    if (it == doc_.end() || it->is_null()) return true;
    if (!it->is_array()) return NotAList(key, error);
    for (const json& e : *it) {
      if (!e.is_number_integer()) {
        if (error) *error = std::string("\"") + key + "\" holds a value that is not an integer";
        return false;
      }
      if (!Append(key, e.get<int64_t>(), out, error)) return false;
    }
    return true;
  }

 private:
  // One key and its run of values in numbers_. For {"position":3,"stats":[0,2]} the numbers are 3,
  // 0, 2: position has first 0 and count 1, stats has first 1 and count 2.
  struct Entry {
    std::string_view key;
    bool isList = false;
    size_t first = 0;  // into numbers_
    size_t count = 0;
  };

  static bool NotAnInteger(const char* key, std::string* error) {
    if (error) *error = std::string("\"") + key + "\" is not an integer";
    return false;
  }
  static bool NotAList(const char* key, std::string* error) {
    if (error) *error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  static bool Append(const char* key, int64_t v, std::vector<int>* out, std::string* error) {
    if (v < INT32_MIN || v > INT32_MAX) {
      if (error) *error = std::string("\"") + key + "\" holds a value out of range";
      return false;
    }
    out->push_back(static_cast<int>(v));
    return true;
  }

  // Also used while parsing, to notice a repeated key. It looks only at the first entryCount_
  // entries, as the rest may be left from an unfinished read.
  const Entry* Find(std::string_view key) const {
    for (size_t i = 0; i < entryCount_; ++i) {
      if (entries_[i].key == key) return &entries_[i];
    }
    return nullptr;
  }

  // An object of plain keys whose values are integers or lists of integers, and nothing after
  // it; false for anything else, which the document parser then reads.
  bool ReadPlain(std::string_view t) {
    // plain_ stays false until the whole text has been accepted, so entries from a read that
    // stopped halfway are never used.
    plain_ = false;
    entryCount_ = 0;
    numberCount_ = 0;
    size_t i = 0;
    const size_t n = t.size();
    auto skipSpace = [&] {
      while (i < n && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    };
    // False at the end of the text, so truncated input fails the next expected character instead
    // of reading past the end.
    auto at = [&](char c) { return i < n && t[i] == c; };
    // A JSON integer of at most 18 digits (always an int64), not "-0".
    auto readNumber = [&] {
      // A full array is not an error in the data: the text goes to the document parser, which has
      // no such limit.
      if (numberCount_ == numbers_.size()) return false;
      const bool negative = at('-');
      if (negative) ++i;
      const size_t digits = i;
      int64_t v = 0;
      // Digits past the 18th are only counted (the number is refused below), never added up.
      while (i < n && t[i] >= '0' && t[i] <= '9') {
        if (i - digits < 18) v = v * 10 + (t[i] - '0');
        ++i;
      }
      const size_t count = i - digits;
      // Refuses a missing digit, more than 18 digits, leading zeros such as "007", and "-0". The
      // count test comes first, so t[digits] is read only when a digit is there.
      if (count == 0 || count > 18 || (t[digits] == '0' && (count > 1 || negative))) return false;
      // For 1.5 or 2e3 the digits read so far are only part of the number, so the whole text is
      // left to the document parser.
      if (at('.') || at('e') || at('E')) return false;
      numbers_[numberCount_++] = negative ? -v : v;
      return true;
    };
    skipSpace();
    if (!at('{')) return false;
    ++i;
    skipSpace();
    if (at('}')) {
      ++i;
    } else {
      for (;;) {
        // A trailing comma, as in {"stars":1,}, ends up here with '}' where a quote is needed and
        // is refused. So is a key beyond the capacity of entries_.
        if (!at('"') || entryCount_ == entries_.size()) return false;
        const size_t keyStart = ++i;
        while (i < n && t[i] != '"') {
          const auto c = static_cast<unsigned char>(t[i]);
          // The cast gives bytes of non-ASCII text values above 0x7e, so such keys are refused
          // here. A backslash is refused because the key is kept as a raw view and could not be
          // unescaped.
          if (c < 0x20 || c > 0x7e || c == '\\') return false;
          ++i;
        }
        if (i == n) return false;
        Entry entry;
        entry.key = t.substr(keyStart, i - keyStart);
        ++i;
        // Which value of a repeated key counts is left to the document parser.
        if (Find(entry.key) != nullptr) return false;
        skipSpace();
        if (!at(':')) return false;
        ++i;
        skipSpace();
        // Taken before any value is read, so that count below is the difference, which is 0 for an
        // empty list.
        entry.first = numberCount_;
        if (at('[')) {
          entry.isList = true;
          ++i;
          skipSpace();
          if (at(']')) {
            ++i;
          } else {
            for (;;) {
              // After a comma a number must follow, so [1,] fails here on the ']'.
              if (!readNumber()) return false;
              skipSpace();
              if (at(',')) {
                ++i;
                skipSpace();
                continue;
              }
              if (!at(']')) return false;
              ++i;
              break;
            }
          }
        } else if (!readNumber()) {
          return false;
        }
        entry.count = numberCount_ - entry.first;
        entries_[entryCount_++] = entry;
        skipSpace();
        if (at(',')) {
          ++i;
          skipSpace();
          continue;
        }
        if (!at('}')) return false;
        ++i;
        break;
      }
    }
    skipSpace();
    // Anything but white space after the closing brace means the text is not one plain object.
    if (i != n) return false;
    plain_ = true;
    return true;
  }

  // Tells the Read methods which store to use: entries_ and numbers_ when true, doc_ when false.
  bool plain_ = false;
  // Fixed arrays keep the usual short rule free of heap allocation for its entries and numbers. A
  // text that needs more room goes to the document parser.
  std::array<Entry, 8> entries_;
  size_t entryCount_ = 0;
  std::array<int64_t, 3 * GlobalValues::Formation::FORMATION_SIZE> numbers_{};
  size_t numberCount_ = 0;
  json doc_;
};

bool IsSlot(int v) {
  return v >= 0 && v < GlobalValues::Formation::FORMATION_SIZE;
}

bool ReadStats(const BalancingData& j, std::vector<EStatType>* out, std::string* error) {
  std::vector<int> raw;
  // Without a "stats" key the list stays empty and the modifier is still valid; it then has
  // nothing to apply.
  if (!j.ReadIntList("stats", &raw, error)) return false;
  for (int v : raw) {
    // Checked before the cast, so no value outside the three accepted stat types gets into the
    // list.
    if (v < 0 || v > 2) {
      if (error) *error = "stat type " + std::to_string(v) + " is out of range";
      return false;
    }
    out->push_back(static_cast<EStatType>(v));
  }
  return true;
}

bool ReadSource(const BalancingData& j, int* positionFrom, std::string* error) {
  if (!j.ReadInt("positionFrom", positionFrom, error)) return false;
  // Runs even when the key is absent, so the default already in *positionFrom has to be a valid
  // slot too.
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
  BalancingData j;
  if (!j.Parse(text, error)) return nullptr;
  auto c = std::make_unique<UnitPositionFrameRoleCondition>();
  // An absent metal stays 0 and still has to pass IsValidRarity below.
  int metalValue = 0;
  if (!j.ReadInt("position", &c->position, error) || !j.ReadInt("metal", &metalValue, error) ||
      !j.ReadInt("stars", &c->stars, error)) {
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
  // The requirement is copied out before anything is tested, so the feedback is complete for an
  // inactive rule as well.
  data.metal = metal;
  data.stars = stars;
  data.position = position;
  const Unit* unit = lineUp.GetUnitAtPosition(position).get();
  bool active = unit != nullptr;
  // The league's requirement is put to the whole line-up, not just this unit, so one failed league
  // check switches off the condition even if its own slot fits. Without a league entity this step
  // is skipped.
  if (active && lineUp.LeagueEntity() != nullptr) {
    active = lineUp.LeagueEntity()->LineUpUnitsFitsRequirements(lineUp.GetUnits());
  }
  if (active) {
    // A higher metal passes whatever its stars; stars count only at equal metal. If the rule asks
    // for BRONZE with 3 stars, a BRONZE unit with 2 stars fails, while a unit of a higher metal
    // passes with none.
    active = unit->metal > metal || (unit->metal == metal && unit->star >= stars);
  }
  data.isActive = active;
  return active;
}

// The zq:: is needed inside: this member hides the namespace function of the same name.
std::string UnitPositionFrameRoleCondition::ToString() const {
  return "[UnitPositionFrameRoleCondition] position(" + std::to_string(position) + ") frame(" +
         zq::ToString(metal) + ") stars(" + std::to_string(stars) + ")";
}

// --- PositionMultiplyStatModifier ---

std::unique_ptr<PositionMultiplyStatModifier> PositionMultiplyStatModifier::FromJson(
    std::string_view text, std::string* error) {
  BalancingData j;
  if (!j.Parse(text, error)) return nullptr;
  auto m = std::make_unique<PositionMultiplyStatModifier>();
  if (!ReadSource(j, &m->positionFrom, error) || !ReadStats(j, &m->stats, error) ||
      !j.ReadIntList("positionsTo", &m->positionsTo, error)) {
    return nullptr;
  }
  // One bad slot rejects the whole modifier. Apply and GenerateFeedback can therefore use the
  // slots without checking them again.
  for (int slot : m->positionsTo) {
    if (!IsSlot(slot)) {
      if (error) *error = "target slot " + std::to_string(slot) + " is out of range";
      return nullptr;
    }
  }
  return m;
}

void PositionMultiplyStatModifier::Apply(ISynergyTarget& lineUp) {
  // Cleared before the source test, so an empty source slot leaves no modifiers from the previous
  // evaluation behind.
  modifiers.clear();
  std::shared_ptr<Unit> source = lineUp.GetUnitAtPosition(positionFrom);
  if (source == nullptr) return;
  // The full list is built before anything is applied, so a source that is also a target does not
  // have its own boost counted in the power. Every stat gets the same factor, the power over the
  // divider.
  for (EStatType stat : stats) {
    float power = source->GetTotalPower();
    modifiers.emplace_back(EStatModifierApplicationType::MULTIPLICATIVE, stat,
                           power / GlobalValues::Formation::SYNERGY_POWER_DIVIDER);
  }
  // Each target slot gets every modifier: two stats and three slots make six calls.
  for (int slot : positionsTo) {
    for (const StatModifier& m : modifiers) lineUp.ApplyModifier(slot, m, false);
  }
}

void PositionMultiplyStatModifier::GenerateFeedback(
    std::vector<SynergyFeedbackModifierData>& list) const {
  // One entry per target slot, however many stats are boosted, because the entry only says where
  // the boost goes.
  for (int slot : positionsTo) list.push_back({positionFrom, slot, false});
}

// --- AreaAddStatModifier ---

std::unique_ptr<AreaAddStatModifier> AreaAddStatModifier::FromJson(std::string_view text,
                                                                   std::string* error) {
  BalancingData j;
  if (!j.Parse(text, error)) return nullptr;
  auto m = std::make_unique<AreaAddStatModifier>();
  std::vector<int> areas;
  if (!ReadSource(j, &m->positionFrom, error) || !ReadStats(j, &m->stats, error) ||
      !j.ReadIntList("areasTo", &areas, error)) {
    return nullptr;
  }
  // The areas are read as plain integers and converted one by one, so an unknown area is refused
  // before it becomes an enum value.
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
  // Unlike the multiplying modifier, each stat carries its own amount, the source's area value for
  // that stat. These too are all read before the first one is applied.
  for (EStatType stat : stats) {
    modifiers.emplace_back(EStatModifierApplicationType::ADDICTIVE, stat,
                           static_cast<float>(source->GetAreaStat(stat)));
  }
  for (EFieldAreas area : areasTo) {
    // The enum argument selects the area form of ApplyModifier; a plain int would select the slot
    // form.
    for (const StatModifier& m : modifiers) lineUp.ApplyModifier(area, m, false);
  }
}

void AreaAddStatModifier::GenerateFeedback(std::vector<SynergyFeedbackModifierData>& list) const {
  // The area number shares the slotTo field with slot numbers, so the true flag is what tells area
  // 1 from slot 1.
  for (EFieldAreas area : areasTo) list.push_back({positionFrom, static_cast<int>(area), true});
}

// --- SynergyRule ---

SynergyRule::SynergyRule() {
  // Clearing the list keeps its capacity, so evaluating a rule with up to five targets again needs
  // no new allocation.
  feedbackModifierData.reserve(5);
}

SynergyRule::SynergyRule(std::unique_ptr<ISynergyCondition> c, std::unique_ptr<ISynergyModifier> m)
    : condition(std::move(c)), modifier(std::move(m)) {
  feedbackModifierData.reserve(5);
}

SynergyRule SynergyRule::Create(int32_t conditionType, std::string_view conditionData,
                                int32_t modifierType, std::string_view modifierData,
                                std::vector<std::string>* errors) {
  // A rule is returned in every case, empty when either half fails. Both halves are read
  // regardless, so one call can report an error for each.
  SynergyRule rule;
  std::string error;
  if (conditionType == static_cast<int32_t>(ESynergyConditionType::UnitPositionFrameRole)) {
    rule.condition = UnitPositionFrameRoleCondition::FromJson(conditionData, &error);
  } else {
    error = "unknown condition type " + std::to_string(conditionType);
  }
  if (rule.condition == nullptr && errors != nullptr) errors->push_back("condition: " + error);
  // Keeps the condition's message from being carried into the modifier's part.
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
  // The result is ignored because Validate also stores it in isActive, which goes out with the
  // feedback and is tested below.
  condition->Validate(lineUp, feedbackConditionData);
  modifier->GenerateFeedback(feedbackModifierData);
  for (const SynergyFeedbackModifierData& m : feedbackModifierData) {
    // Appended without clearing, so the caller can gather all rules in one list. An inactive rule
    // with three target slots adds three entries marked inactive; one without targets adds none.
    feedback.push_back({feedbackConditionData, m});
  }
  if (!feedbackConditionData.isActive) return false;
  modifier->Apply(lineUp);
  return true;
}

std::string SynergyRule::LogFeedbackData(const std::vector<SynergyFeedbackData>& list) {
  // This heading is all that is returned for an empty list. Each entry then starts with a line
  // break and takes one line.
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
