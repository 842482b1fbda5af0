/*
 * Converts between line-up slots, rows, columns and field areas by fixed arithmetic, with no
 * state. Slot 0 is the goalkeeper, slots 1 to 20 fill four rows of five, and 21 to 23 form an
 * attack row of three. GetSlotRow yields rows as single bits, so an area can be a mask of rows,
 * while RowToInt gives the 0 to 5 index used by the start and end tables.
 */
#include "match/engine/balancing/global_values_formation.h"

#include <cmath>

#include "match/engine/internal/float_convert.h"

namespace zq::GlobalValues::Formation {

const char* ToString(ERowAreas row) {
  switch (row) {
    case ERowAreas::GOAL_KEEPER:
      return "GOAL_KEEPER";
    case ERowAreas::DEFENSE:
      return "DEFENSE";
    case ERowAreas::DEFENSE_MIDFIELD:
      return "DEFENSE_MIDFIELD";
    case ERowAreas::MIDFIELD:
      return "MIDFIELD";
    case ERowAreas::MIDFIELD_ATTACK:
      return "MIDFIELD_ATTACK";
    case ERowAreas::ATTACK:
      return "ATTACK";
  }
  return "?";
}

const char* ToString(EFieldAreas area) {
  switch (area) {
    case EFieldAreas::DEFENSE:
      return "DEFENSE";
    case EFieldAreas::MIDFIELD:
      return "MIDFIELD";
    case EFieldAreas::ATTACK:
      return "ATTACK";
  }
  return "?";
}

int FormationRowStartIndex(ERowAreas row) {
  static constexpr int kStart[6] = {0, 1, 6, 11, 16, 21};
  int i = RowToInt(row);
  return i < 0 ? -1 : kStart[i];
}

// Inclusive end: MIDFIELD runs from 11 through 15, so loops need <=. A value that is not one row
// gives -1 here and for the start.
int FormationRowEndIndex(ERowAreas row) {
  static constexpr int kEnd[6] = {0, 5, 10, 15, 20, 23};
  int i = RowToInt(row);
  return i < 0 ? -1 : kEnd[i];
}

// Neighbouring areas share a row: 7 is 1+2+4 and 28 is 4+8+16, so row bit 4 counts for both
// defense and midfield, and bit 16 for both midfield and attack.
int32_t FieldAreaRowMask(EFieldAreas area) {
  switch (area) {
    case EFieldAreas::DEFENSE:
      return 7;
    case EFieldAreas::MIDFIELD:
      return 28;
    case EFieldAreas::ATTACK:
      return 48;
  }
  return 0;
}

ERowAreas GetRowByPosition(int slot) {
  if (slot == 0) return ERowAreas::GOAL_KEEPER;
  if (slot >= 1 && slot <= 5) return ERowAreas::DEFENSE;
  if (slot >= 6 && slot <= 10) return ERowAreas::DEFENSE_MIDFIELD;
  if (slot >= 11 && slot <= 15) return ERowAreas::MIDFIELD;
  if (slot >= 16 && slot <= 20) return ERowAreas::MIDFIELD_ATTACK;
  return ERowAreas::ATTACK;
}

int RowToInt(ERowAreas row) {
  switch (row) {
    case ERowAreas::GOAL_KEEPER:
      return 0;
    case ERowAreas::DEFENSE:
      return 1;
    case ERowAreas::DEFENSE_MIDFIELD:
      return 2;
    case ERowAreas::MIDFIELD:
      return 3;
    case ERowAreas::MIDFIELD_ATTACK:
      return 4;
    case ERowAreas::ATTACK:
      return 5;
  }
  return -1;
}

int RowIndexToSlotIndex(ERowAreas row, int column) {
  switch (row) {
    case ERowAreas::GOAL_KEEPER:
      return 0;
    case ERowAreas::DEFENSE:
      return column + 1;
    case ERowAreas::DEFENSE_MIDFIELD:
      return column + 6;
    case ERowAreas::MIDFIELD:
      return column + 11;
    case ERowAreas::MIDFIELD_ATTACK:
      return column + 16;
    case ERowAreas::ATTACK:
      return column + 20;
  }
  return column - 9;
}

// Undoes RowIndexToSlotIndex: slot 13 gives 12 % 5 = 2, and MIDFIELD column 2 gives 2 + 11 = 13.
// Attack columns start at 1, not 0.
int GetSlotColumn(int slot) {
  if (slot == 0) return 2;
  if (slot > 20) return slot - 20;
  // Negative slots are not on the grid; C-style remainder keeps the arithmetic defined.
  return (slot - 1) % 5;
}

int GetSlotLine(int slot) {
  return internal::CeilToInt(static_cast<float>(slot) / 5.0f);
}

ERowAreas GetSlotRow(int slot) {
  int line = GetSlotLine(slot);
  if (line < 0 || line > 30) return static_cast<ERowAreas>(0);
  return static_cast<ERowAreas>(int32_t{1} << line);
}

}  // namespace zq::GlobalValues::Formation
