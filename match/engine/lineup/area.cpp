/*
 * Pairs field areas with offence and defence stats copied from a line-up, and compares them with
 * those of a second line-up. Areas are matched by their key, not by their position in the list,
 * and an area the other side lacks keeps the comparison it had.
 */
#include "match/engine/lineup/area.h"

#include "match/engine/lineup/line_up.h"

namespace zq {

void Area::SetComparision(const Area& other) {
  _offense.SetComparision(other._offense.RealValue);
  _defence.SetComparision(other._defence.RealValue);
}

void Area::CleanComparision() {
  _offense.CleanComparision();
  _defence.CleanComparision();
}

std::string Area::ToString() const {
  return "_offense: " + _offense.ToString() + " _defence " + _defence.ToString();
}

Field::Field(const ILineUp& lineUp) : _areas(lineUp.GetAreas()) {}

void Field::SetComparisionField(const ILineUp& lineUp) {
  AreasByField other = lineUp.GetAreas();
  for (auto& [area, value] : _areas) {
    for (const auto& [otherArea, otherValue] : other) {
      if (otherArea == area) value.SetComparision(otherValue);
    }
  }
}

void Field::CleanComparision() {
  for (auto& entry : _areas) entry.second.CleanComparision();
}

const Stat& Field::GetStat(EFieldAreas area, bool isOffense) const {
  for (const auto& [a, value] : _areas) {
    if (a == area) return value.GetStat(isOffense);
  }
  // Static, so that the reference returned for an area missing from the list outlives the call.
  static const Stat kNone;
  return kNone;
}

std::string Field::ToString() const {
  std::string areas;
  for (const auto& [area, value] : _areas) {
    areas += std::string(GlobalValues::Formation::ToString(area)) + " : " + value.ToString() + "\n";
  }
  return "Areas: " + areas;
}

}  // namespace zq
