// GlobalValues::Formation: the fixed geometry of the 24-slot line-up grid.
//
// Slot 0 is the goalkeeper (drawn in column 2); slots 1-5, 6-10, 11-15 and 16-20 are columns 0-4
// of the defense, defense-midfield, midfield and midfield-attack rows; slots 21-23 are the attack
// row in columns 1-3. Rows are flags (ERowAreas); the three field areas (EFieldAreas) group rows
// as seen from the side that has the ball.
#pragma once

#include <cstdint>

namespace zq::GlobalValues::Formation {

inline constexpr int FORMATION_SIZE = 24;
inline constexpr int LINE_UP_SIZE = 11;
inline constexpr float SYNERGY_POWER_DIVIDER = 10.0f;

enum class ERowAreas : int32_t {
  GOAL_KEEPER = 1,
  DEFENSE = 2,
  DEFENSE_MIDFIELD = 4,
  MIDFIELD = 8,
  MIDFIELD_ATTACK = 16,
  ATTACK = 32,
};

enum class EFieldAreas : int32_t { DEFENSE = 0, MIDFIELD = 1, ATTACK = 2 };

const char* ToString(ERowAreas row);
const char* ToString(EFieldAreas area);

// The six rows in flag order, and the first and last slot of each.
inline constexpr ERowAreas kAllRows[6] = {ERowAreas::GOAL_KEEPER,      ERowAreas::DEFENSE,
                                          ERowAreas::DEFENSE_MIDFIELD, ERowAreas::MIDFIELD,
                                          ERowAreas::MIDFIELD_ATTACK,  ERowAreas::ATTACK};
int FormationRowStartIndex(ERowAreas row);  // -1 for a value that is not a row
int FormationRowEndIndex(ERowAreas row);    // -1 for a value that is not a row

// The rows (as a flag mask) that make up each field area: DEFENSE 7, MIDFIELD 28, ATTACK 48.
int32_t FieldAreaRowMask(EFieldAreas area);

// 0 gives GOAL_KEEPER; 1-5 DEFENSE; 6-10 DEFENSE_MIDFIELD; 11-15 MIDFIELD; 16-20 MIDFIELD_ATTACK;
// anything else (21-23, negative or larger) ATTACK.
ERowAreas GetRowByPosition(int slot);
// 1, 2, 4, 8, 16, 32 give 0-5; anything else -1.
int RowToInt(ERowAreas row);
// Slot of a row and column; a value that is not a row gives column - 9.
int RowIndexToSlotIndex(ERowAreas row, int column);
// 0 gives 2; 1-20 give (slot - 1) mod 5; above 20 give slot - 20.
int GetSlotColumn(int slot);
// ceil(slot / 5): 0 for the goalkeeper, 1-4 for the five-slot rows, 5 for 21-23.
int GetSlotLine(int slot);
// 2 to the power GetSlotLine(slot).
ERowAreas GetSlotRow(int slot);

}  // namespace zq::GlobalValues::Formation

namespace zq {
using ERowAreas = GlobalValues::Formation::ERowAreas;
using EFieldAreas = GlobalValues::Formation::EFieldAreas;
}  // namespace zq
