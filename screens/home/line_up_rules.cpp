/*
 * Stateless calculations for the line-up editor: anchor choice, overlay geometry, star placement,
 * drop search and league substitution rules. The league part works in two passes over one
 * caller-owned list: AddLeagueInvalidUnits appends barred units, and RemoveLeagueAllowedUnits
 * takes some of them off again. Cards are told apart by instanceId and players by id, so two cards
 * of one player share an id but not an instance.
 */
#include "screens/home/line_up_rules.h"

#include <cmath>

#include "match/engine/league/league_entity.h"
#include "match/engine/lineup/line_up.h"
#include "match/engine/units/unit.h"

namespace zq::lineup {

AnchorPair ArrowAnchorIndices(int lineDiff, int columnDiff) {
  // Rows: line difference >= 2, 1, 0, -1, <= -2; columns: difference < 0, = 0, > 0.
  static constexpr AnchorPair kTable[5][3] = {
      {{6, 2}, {7, 3}, {0, 4}}, {{5, 3}, {7, 3}, {1, 3}}, {{5, 1}, {5, 1}, {1, 5}},
      {{5, 7}, {3, 7}, {1, 7}}, {{4, 0}, {3, 7}, {2, 6}},
  };
  // Both differences are folded into the table's five rows and three columns. Three lines and -2
  // columns pick row 0, column 0: from corner 6 to corner 2.
  const int row = lineDiff >= 2    ? 0
                  : lineDiff == 1  ? 1
                  : lineDiff == 0  ? 2
                  : lineDiff == -1 ? 3
                                   : 4;
  const int column = columnDiff < 0 ? 0 : columnDiff == 0 ? 1 : 2;
  return kTable[row][column];
}

int AreaAnchorIndex(int, int lineFrom, EFieldAreas areaTo) {
  if (lineFrom <= 0) return 3;
  if (lineFrom <= 2) return areaTo == EFieldAreas::DEFENSE ? 0 : 3;
  if (lineFrom == 3) {
    if (areaTo == EFieldAreas::ATTACK) return 3;
    return areaTo == EFieldAreas::DEFENSE ? 7 : 0;
  }
  return 7;
}

namespace {
// The overlay's geometry: the lower edge of the midfield and of the attack, the field's bottom
// (as an offset), how much it narrows over its height, and its width at the bottom.
constexpr float kMidfieldLowerEdge = -133.0f;
constexpr float kAttackLowerEdge = 319.0f;
constexpr float kBottomOffset = 662.0f;
constexpr float kNarrowing = 213.0f;
constexpr float kHeight = 1267.0f;
constexpr float kBottomWidth = 585.0f;
}  // namespace

float FieldWidthAtY(float y) {
  // Linear in y: 585 at the bottom, y = -662, and 585 - 213 = 372 at the top, y = 605.
  return kBottomWidth - (y + kBottomOffset) * kNarrowing / kHeight;
}

engine::Vector2 AreaAnchorLocal(engine::Vector2 originLocal, int toArea) {
  float y = 0.0f;
  switch (static_cast<EFieldAreas>(toArea)) {
    case EFieldAreas::DEFENSE:
      y = kMidfieldLowerEdge;
      break;
    case EFieldAreas::MIDFIELD:
      // The midfield can be entered from two sides: an origin above the attack's lower edge meets
      // that edge, any other the midfield's lower one.
      y = originLocal.y > kAttackLowerEdge ? kAttackLowerEdge : kMidfieldLowerEdge;
      break;
    case EFieldAreas::ATTACK:
      y = kAttackLowerEdge;
      break;
    default:
      break;
  }
  // Scaling by the two widths keeps the relative position. From (100, 605) into midfield, y
  // becomes 319, the width grows from 372 to about 420, and x becomes about 112.9.
  const float x = originLocal.x / FieldWidthAtY(originLocal.y) * FieldWidthAtY(y);
  return {x, y};
}

float StarX(int j, int shown, float starWidth, float ownWidth) {
  const float row = static_cast<float>(shown - 1) * 2.0f + starWidth * static_cast<float>(shown);
  // Three stars of width 20 make a row of 64; in a width of 100 their centres fall at 28, 50 and
  // 72.
  return starWidth * 0.5f + (ownWidth - row) * 0.5f + (starWidth + 2.0f) * static_cast<float>(j);
}

EValueChange ValueChangeOf(int difference) {
  if (difference > 0) return EValueChange::BETTER;
  if (difference < 0) return EValueChange::WORSE;
  return EValueChange::NORMAL;
}

int RoundHalfToEven(float value) {
  // The halves rule comes from the default floating-point rounding mode, which nearbyint follows:
  // 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

ESynergySound SynergySoundFor(int previousActive, int active) {
  // Starting from no active synergy is silent, even on a rise: 0 to 2 plays nothing, 2 to 3 plays
  // ON and 3 to 0 plays OFF.
  if (previousActive == 0 || previousActive == active) return ESynergySound::NONE;
  return active > previousActive ? ESynergySound::ON : ESynergySound::OFF;
}

engine::Rect ScaledAboutCentre(const engine::Rect& rect, float scale) {
  const engine::Vector2 centre = rect.Center();
  const float width = rect.width * scale;
  const float height = rect.height * scale;
  return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

int FindDropTarget(int draggedSlotId, const engine::Rect& dragged,
                   const std::vector<DropCandidate>& candidates, float scale) {
  const engine::Rect a = ScaledAboutCentre(dragged, scale);
  for (const DropCandidate& candidate : candidates) {
    if (candidate.slotId == draggedSlotId || !candidate.hasUnit || !candidate.dragEnabled) continue;
    const engine::Rect b = ScaledAboutCentre(candidate.card, scale);
    // The comparisons are strict, so cards that merely touch do not count. The first hit wins, not
    // the largest overlap, which makes the list order matter.
    if (a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax()) {
      return candidate.slotId;
    }
  }
  return -1;
}

namespace {

bool HoldsInstance(const Units& list, const Unit& unit) {
  for (const auto& entry : list) {
    if (entry && entry->instanceId == unit.instanceId) return true;
  }
  return false;
}

// A unit of the line-up with this catalog id, other than `exceptInstance` when given.
bool HasPlayer(const Units& units, const std::string& catalogId,
               const std::string* exceptInstance) {
  for (const auto& entry : units) {
    if (!entry || entry->id != catalogId) continue;
    if (exceptInstance != nullptr && entry->instanceId == *exceptInstance) continue;
    return true;
  }
  return false;
}

void SamePlayerTest(Units& invalid, const std::shared_ptr<Unit>& unit,
                    const LeagueSubstitution& rules) {
  // Units already listed are skipped, so this test adds no duplicates.
  if (!unit || HoldsInstance(invalid, *unit)) return;
  const Units& seated = rules.shown->GetUnits();
  const bool outgoingFits =
      rules.outgoing == nullptr || rules.league->UnitFitsRequirements(*rules.outgoing);
  // Replacing a card by another of the same player does not seat that player twice, so the first
  // test is waived then. When the outgoing unit does not fit the league, the second test also bars
  // a unit whose player is seated under another instance.
  const bool otherPlayer = rules.outgoing == nullptr || unit->id != rules.outgoing->id;
  if ((otherPlayer && HasPlayer(seated, unit->id, nullptr)) ||
      (!outgoingFits && HasPlayer(seated, unit->id, &unit->instanceId))) {
    invalid.push_back(unit);
  }
}

}  // namespace

void AddLeagueInvalidUnits(Units& invalid, const Units& squad, const LeagueSubstitution& rules) {
  if (rules.league == nullptr || rules.shown == nullptr) return;
  for (const auto& unit : squad) {
    if (unit && !rules.league->UnitFitsRequirements(*unit) && !HoldsInstance(invalid, *unit)) {
      // Off match each unfit unit is barred; at half time only one the registered line-up lacks,
      // or all when there is none. The continue below also spares a kept unit the same-player
      // test.
      if (!rules.atHalfTime) {
        invalid.push_back(unit);
      } else if (rules.registered == nullptr || !rules.registered->ContainsUnit(unit.get())) {
        invalid.push_back(unit);
      }
      // At half time a card of the stored league line-up stays selectable.
      continue;
    }
    SamePlayerTest(invalid, unit, rules);
  }
}

void RemoveLeagueAllowedUnits(Units& invalid, const LeagueSubstitution& rules) {
  if (rules.league == nullptr || rules.shown == nullptr) return;
  // Collected in full before anything is erased, so the removals below cannot change which players
  // qualify.
  Units sameSeat;
  if (rules.nonLeagueActive != nullptr) {
    for (const auto& unit : invalid) {
      if (unit && rules.nonLeagueActive->ContainsUnit(unit.get()) &&
          rules.shown->ContainsUnit(unit.get()) &&
          rules.nonLeagueActive->GetUnitPosition(unit.get()) ==
              rules.shown->GetUnitPosition(unit.get())) {
        sameSeat.push_back(unit);
      }
    }
  }
  const Units& seated = rules.shown->GetUnits();
  // The index advances only when an entry stays, because erasing moves the next one into its
  // place.
  for (size_t i = 0; i < invalid.size();) {
    const std::shared_ptr<Unit> unit = invalid[i];
    // Only a unit off the shown line-up, with another card of its player in sameSeat, can be
    // freed.
    if (!unit || rules.shown->ContainsUnit(unit.get()) ||
        !HasPlayer(sameSeat, unit->id, &unit->instanceId)) {
      ++i;
      continue;
    }
    bool othersFit = false;
    bool anyOther = false;
    for (const auto& entry : seated) {
      if (!entry || entry->id != unit->id || entry->instanceId == unit->instanceId) continue;
      anyOther = true;
      othersFit = othersFit || rules.league->UnitFitsRequirements(*entry);
    }
    // With other cards of the player seated, the unit is freed only if it fits the league and none
    // of them does.
    if (!anyOther || (rules.league->UnitFitsRequirements(*unit) && !othersFit)) {
      invalid.erase(invalid.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool SlotFits(bool userEnrolled, bool onMatch, const Unit* unit, const LeagueEntity* league) {
  if (userEnrolled || onMatch || unit == nullptr || league == nullptr) return true;
  return league->UnitFitsRequirements(*unit);
}

}  // namespace zq::lineup
