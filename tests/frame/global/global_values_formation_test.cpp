/*
 * Checks the arithmetic that maps formation slots to rows, columns and lines and back again. Slot
 * 0 is the goalkeeper, slots 1 to 20 fill four rows of five, and slots 21 to 23 form the attack
 * row. The rows also act as bits, which lets a field area cover several of them with one mask.
 */
#include "frame/global/global_values.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

using F = GlobalValues::Formation;

TEST(FormationGridTest, RowsOfSlots) {
  struct Case {
    int slot;
    ERowAreas row;
  };
  const Case cases[] = {
      {0, ERowAreas::GOAL_KEEPER},       {1, ERowAreas::DEFENSE},
      {5, ERowAreas::DEFENSE},           {6, ERowAreas::DEFENSE_MIDFIELD},
      {10, ERowAreas::DEFENSE_MIDFIELD}, {11, ERowAreas::MIDFIELD},
      {15, ERowAreas::MIDFIELD},         {16, ERowAreas::MIDFIELD_ATTACK},
      {20, ERowAreas::MIDFIELD_ATTACK},  {21, ERowAreas::ATTACK},
      {23, ERowAreas::ATTACK},           {-1, ERowAreas::ATTACK},
      {40, ERowAreas::ATTACK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(F::GetRowByPosition(c.slot), c.row) << c.slot;
    // The numbers -1 and 40 lie off the grid and fall back to ATTACK in GetRowByPosition; the
    // other lookups are asked only for real slots.
    if (c.slot >= 0 && c.slot < F::FORMATION_SIZE) {
      EXPECT_EQ(F::GetSlotRow(c.slot), c.row) << c.slot;
      EXPECT_LE(F::FormationRowStartIndex(c.row), c.slot);
      EXPECT_GE(F::FormationRowEndIndex(c.row), c.slot);
    }
  }
}

TEST(FormationGridTest, ColumnsLinesAndSlotIndexes) {
  EXPECT_EQ(F::GetSlotColumn(0), 2);
  EXPECT_EQ(F::GetSlotColumn(1), 0);
  EXPECT_EQ(F::GetSlotColumn(10), 4);
  // The attack row has three slots, which sit in the middle columns 1 to 3, so its first slot is
  // not in column 0.
  EXPECT_EQ(F::GetSlotColumn(21), 1);
  EXPECT_EQ(F::GetSlotColumn(23), 3);
  EXPECT_EQ(F::GetSlotLine(0), 0);
  EXPECT_EQ(F::GetSlotLine(5), 1);
  EXPECT_EQ(F::GetSlotLine(6), 2);
  EXPECT_EQ(F::GetSlotLine(20), 4);
  EXPECT_EQ(F::GetSlotLine(21), 5);
  // Slot to row and column and back must give the same slot. The goalkeeper is left out here and
  // checked below with column 2.
  for (int slot = 1; slot < F::FORMATION_SIZE; ++slot) {
    EXPECT_EQ(F::RowIndexToSlotIndex(F::GetSlotRow(slot), F::GetSlotColumn(slot)), slot) << slot;
  }
  EXPECT_EQ(F::RowIndexToSlotIndex(ERowAreas::GOAL_KEEPER, 2), 0);
  // 3 is not a single row, so its line is -1. The result matches (line - 1) * 5 + 1 + column: -10
  // + 1 + 2 = -7.
  EXPECT_EQ(F::RowIndexToSlotIndex(static_cast<ERowAreas>(3), 2), -7);
  EXPECT_EQ(F::RowToInt(ERowAreas::ATTACK), 5);
  EXPECT_EQ(F::RowToInt(static_cast<ERowAreas>(3)), -1);
}

TEST(FormationGridTest, FieldAreaMasksShareTheInBetweenRows) {
  // Tests one row's bit in the mask of an area; a row between two areas is set in both masks.
  auto in = [](EFieldAreas a, ERowAreas r) {
    return (F::FieldAreaRowMask(a) & static_cast<int32_t>(r)) != 0;
  };
  EXPECT_TRUE(in(EFieldAreas::DEFENSE, ERowAreas::DEFENSE_MIDFIELD));
  EXPECT_TRUE(in(EFieldAreas::MIDFIELD, ERowAreas::DEFENSE_MIDFIELD));
  EXPECT_TRUE(in(EFieldAreas::MIDFIELD, ERowAreas::MIDFIELD_ATTACK));
  EXPECT_TRUE(in(EFieldAreas::ATTACK, ERowAreas::MIDFIELD_ATTACK));
  EXPECT_FALSE(in(EFieldAreas::ATTACK, ERowAreas::MIDFIELD));
  EXPECT_FALSE(in(EFieldAreas::DEFENSE, ERowAreas::MIDFIELD));
}

}  // namespace
}  // namespace zq
