// Stat: one displayed value with an optional comparison against another value.
//
// Used by the field-area snapshots (Area, Field) and the half-time screens. Comparision is 1 when
// the compared value is higher than the real one, 0 when equal, -1 when lower.
#pragma once

#include <string>

namespace zq {

struct Stat {
  float RealValue = 0;
  float ComparedValue = 0;
  bool IsBeingCompared = false;
  int Comparision = 0;
  bool HasToShow = false;

  Stat() = default;
  explicit Stat(float realValue) : RealValue(realValue), HasToShow(true) {}

  Stat& Enable(bool shown) {
    HasToShow = shown;
    return *this;
  }
  Stat& SetComparision(float comparedTo) {
    ComparedValue = comparedTo;
    IsBeingCompared = true;
    Comparision = ComparedValue > RealValue ? 1 : (ComparedValue < RealValue ? -1 : 0);
    return *this;
  }
  Stat& CleanComparision() {
    IsBeingCompared = false;
    ComparedValue = 0;
    Comparision = 0;
    return *this;
  }

  std::string ToString() const;
};

}  // namespace zq
