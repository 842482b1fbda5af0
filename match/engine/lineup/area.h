// Area and Field: display snapshots of a line-up's field areas, with an optional comparison
// against another line-up (the half-time and line-up screens show which side is stronger).
//
// An area's offence is its PASS total in DEFENSE and MIDFIELD and its ATTACK total in ATTACK; its
// defence is its DEFENSE total. A Field is taken once at construction and does not follow later
// changes of the line-up.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frame/global/global_values.h"
#include "match/engine/units/stat.h"

namespace zq {

class ILineUp;

class Area {
 public:
  Area() = default;
  Area(float offense, float defence) : _offense(offense), _defence(defence) {}

  const Stat& GetStat(bool isOffense) const { return isOffense ? _offense : _defence; }
  // Compares each stat with the other area's real values.
  void SetComparision(const Area& other);
  void CleanComparision();
  std::string ToString() const;

 private:
  Stat _offense;
  Stat _defence;
};

// Areas in insertion order: ATTACK, MIDFIELD, DEFENSE.
using AreasByField = std::vector<std::pair<EFieldAreas, Area>>;

class Field {
 public:
  explicit Field(const ILineUp& lineUp);

  // Takes a fresh snapshot of the other line-up and compares this field's areas against it.
  void SetComparisionField(const ILineUp& lineUp);
  void CleanComparision();
  const Stat& GetStat(EFieldAreas area, bool isOffense) const;
  std::string ToString() const;

 private:
  AreasByField _areas;
};

}  // namespace zq
