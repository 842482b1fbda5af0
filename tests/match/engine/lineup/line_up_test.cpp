/*
 * Builds line-ups from a formation's usable slots and the units seated in them, then checks the
 * numbers and the seating. Unit stats first get the bonus of their slot, are then summed by row,
 * and the field areas combine rows. Other tests cover total power, copying, removal, reseating and
 * slots out of range. The fixture collects the errors LineUp reports for invalid line-ups, and the
 * last test compares two line-ups through Field.
 */
#include "match/engine/lineup/line_up.h"

#include <gtest/gtest.h>

#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using namespace zq::testing;

// The handler is set on the LineUp class and not on one line-up, so it applies to every line-up
// built while a test runs and has to be put in place and removed around each one.
class LineUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LineUp::SetInvalidLineUpHandler([this](const ZqError& e) { reported.push_back(e); });
  }
  // The lambda holds a pointer to this fixture, which is destroyed after its test. Left in place,
  // it would write into a dead object when a later test builds an invalid line-up.
  void TearDown() override { LineUp::SetInvalidLineUpHandler(nullptr); }

  std::vector<ZqError> reported;
};

// Every stat starts at 50. A unit in the row of its own role has that role's stat doubled to 100,
// as with a defender in slot 3, while its other stats and units in the mixed rows stay at 50.
TEST_F(LineUpTest, RoleBonusesBySlot) {
  struct Case {
    int slot;
    EUnitType type;
    EStatType stat;
    int expected;  // integer total of the stat (base 50)
  };
  const Case cases[] = {
      {0, EUnitType::GOALKEEPER, EStatType::DEFENSE, 100},
      {0, EUnitType::DEFENDER, EStatType::DEFENSE, 5},  // cut to a tenth in goal
      {0, EUnitType::FORWARD, EStatType::ATTACK, 50},
      {3, EUnitType::DEFENDER, EStatType::DEFENSE, 100},
      {3, EUnitType::MIDFIELDER, EStatType::PASS, 50},
      {8, EUnitType::DEFENDER, EStatType::DEFENSE, 50},  // defense-midfield row: no bonus
      {13, EUnitType::MIDFIELDER, EStatType::PASS, 100},
      {18, EUnitType::FORWARD, EStatType::ATTACK, 50},  // midfield-attack row: no bonus
      {22, EUnitType::FORWARD, EStatType::ATTACK, 100},
      {22, EUnitType::FORWARD, EStatType::DEFENSE, 50},
  };
  for (const Case& c : cases) {
    // The mask opens just the slot that gets a unit. An open slot left empty would make the
    // line-up invalid and fail the final check that nothing was reported.
    auto formation = MakeFormation("f", Mask({c.slot}));
    LineUp lineUp(0, formation, Slots({{c.slot, MakeUnit("i", "u", c.type, 50, 50, 50)}}));
    EXPECT_EQ(lineUp.GetUnitAtPosition(c.slot)->GetAreaStat(c.stat), c.expected)
        << "slot " << c.slot << " type " << ToString(c.type);
  }
  EXPECT_TRUE(reported.empty());
}

TEST_F(LineUpTest, RowsAndFieldAreasSumIntegerTotals) {
  // Keeper (def 100 after bonus), a defender (def 40 -> 80), a defense-midfield unit counted in
  // two areas, a midfielder (pass 30 -> 60), a forward in attack (atk 25 -> 50).
  auto formation = MakeFormation("f", Mask({0, 2, 7, 12, 22}));
  LineUp lineUp(0, formation,
                Slots({{0, MakeUnit("k", "1", EUnitType::GOALKEEPER, 1, 5, 50)},
                       {2, MakeUnit("d", "2", EUnitType::DEFENDER, 3, 10, 40)},
                       {7, MakeUnit("dm", "3", EUnitType::MIDFIELDER, 7, 20, 15)},
                       {12, MakeUnit("m", "4", EUnitType::MIDFIELDER, 9, 30, 11)},
                       {22, MakeUnit("f", "5", EUnitType::FORWARD, 25, 6, 2)}}));
  // The keeper's 50 is doubled in goal. The unit in slot 7 keeps its pass of 20 because its row
  // gives no bonus, and a row without units sums to 0.
  EXPECT_EQ(lineUp.RowAreaValues(ERowAreas::GOAL_KEEPER).defense.totalValue(), 100);
  EXPECT_EQ(lineUp.RowAreaValues(ERowAreas::DEFENSE).defense.totalValue(), 80);
  EXPECT_EQ(lineUp.RowAreaValues(ERowAreas::DEFENSE_MIDFIELD).pass.totalValue(), 20);
  EXPECT_EQ(lineUp.RowAreaValues(ERowAreas::MIDFIELD).pass.totalValue(), 60);
  EXPECT_EQ(lineUp.RowAreaValues(ERowAreas::MIDFIELD_ATTACK).attack.totalValue(), 0);
  EXPECT_EQ(lineUp.RowAreaValues(ERowAreas::ATTACK).attack.totalValue(), 50);
  struct Case {
    EFieldAreas area;
    EStatType stat;
    float expected;
  };
  // The sums show which units an area takes in. Slot 7 counts twice: its defense of 15 is part of
  // 100 + 80 + 15 in the defense area and of 15 + 11 in midfield. The keeper belongs to the
  // defense area, also for pass.
  const Case cases[] = {
      {EFieldAreas::DEFENSE, EStatType::DEFENSE, 100 + 80 + 15},
      {EFieldAreas::DEFENSE, EStatType::PASS, 5 + 10 + 20},
      {EFieldAreas::MIDFIELD, EStatType::PASS, 20 + 60},
      {EFieldAreas::MIDFIELD, EStatType::DEFENSE, 15 + 11},
      {EFieldAreas::ATTACK, EStatType::ATTACK, 50},
      {EFieldAreas::ATTACK, EStatType::DEFENSE, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineUp.GetFieldAreaValue(c.area, c.stat), c.expected)
        << GlobalValues::Formation::ToString(c.area) << " " << ToString(c.stat);
  }
  // A value that is no known stat reads as -1, which differs from the 1 that an empty area gives
  // for a real stat.
  EXPECT_EQ(lineUp.GetFieldAreaValue(EFieldAreas::ATTACK, static_cast<EStatType>(5)), -1);
  Area attack = lineUp.GetAreaStats(EFieldAreas::ATTACK);
  EXPECT_EQ(attack.GetStat(true).RealValue, 50);  // attack offence is its ATTACK
  Area midfield = lineUp.GetAreaStats(EFieldAreas::MIDFIELD);
  EXPECT_EQ(midfield.GetStat(true).RealValue, 80);  // elsewhere its PASS
  // The defensive side reads DEFENSE: 15 from slot 7 plus 11 from slot 12.
  EXPECT_EQ(midfield.GetStat(false).RealValue, 26);
  AreasByField areas = lineUp.GetAreas();
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0].first, EFieldAreas::ATTACK);
  EXPECT_EQ(areas[2].first, EFieldAreas::DEFENSE);
}

// Rows and areas treat emptiness differently: a row sums to 0, while an area never reads below 1.
// Power is a mean, so having no units must give 0 and not a division by zero. The empty unit list
// still results in 24 slots.
TEST_F(LineUpTest, EmptyLineUpReadsAreaMinimumAndZeroPower) {
  LineUp lineUp(0, MakeFormation("f", Mask({})), {});
  EXPECT_EQ(lineUp.GetUnits().size(), 24u);
  for (ERowAreas row : GlobalValues::Formation::kAllRows) {
    EXPECT_EQ(lineUp.RowAreaValues(row).attack.totalValue(), 0);
  }
  for (EFieldAreas area : LineUp::allFieldAreas) {
    EXPECT_EQ(lineUp.GetFieldAreaValue(area, EStatType::PASS), 1);
  }
  EXPECT_EQ(lineUp.GetTotalPower(), 0);
}

TEST_F(LineUpTest, TotalPowerIsFloorOfTheMean) {
  auto formation = MakeFormation("f", Mask({16, 17}));
  LineUp lineUp(0, formation,
                Slots({{16, MakeUnit("a", "1", EUnitType::FORWARD, 10, 0, 1)},     // 10.5
                       {17, MakeUnit("b", "2", EUnitType::FORWARD, 12, 0, 2)}}));  // 13
  // The mean of 10.5 and 13 is 11.75, which is cut to 11; rounding to the nearest would give 12.
  EXPECT_EQ(lineUp.GetTotalPower(), 11);
}

TEST_F(LineUpTest, HoldsItsOwnCopies) {
  auto unit = MakeUnit("a", "1", EUnitType::FORWARD, 10, 10, 10);
  auto formation = MakeFormation("f", Mask({22}));
  LineUp lineUp(0, formation, Slots({{22, unit}}));
  // The slot bonus is written into the seated unit, so the line-up needs a copy. Otherwise the
  // caller's unit would go from 10 to 20 too.
  EXPECT_NE(lineUp.GetUnitAtPosition(22).get(), unit.get());
  EXPECT_EQ(unit->GetAreaStat(EStatType::ATTACK), 10);  // the bonus went to the copy
  EXPECT_EQ(lineUp.GetUnitAtPosition(22)->GetAreaStat(EStatType::ATTACK), 20);
}

TEST_F(LineUpTest, InvalidUnitsAreReportedButTheLineUpIsBuilt) {
  // Slots 0 and 1 are open but only 0 is filled, which is what makes this line-up invalid.
  auto formation = MakeFormation("f", Mask({0, 1}));
  LineUp lineUp(0, formation, Slots({{0, MakeUnit("a", "1", EUnitType::GOALKEEPER, 1, 1, 1)}}));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].errorCode, ZqErrorCode::GetLineUpFailed);
  EXPECT_EQ(reported[0].serverError, Server::EErrorCodes::UNKNOWN);
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // details begin with that text.
  EXPECT_EQ(reported[0].errorDetails.rfind("LineUp is invalid and we can't fix it.\n", 0), 0u);
  EXPECT_TRUE(lineUp.ValidityError().has_value());
  EXPECT_NE(lineUp.GetUnitAtPosition(0), nullptr);
  // A league copy skips the test.
  LineUp copy(0, formation, Slots({{0, MakeUnit("a", "1", EUnitType::GOALKEEPER, 1, 1, 1)}}), true);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(LineUpTest, RemoveUnitByIdTakesTheHighestSlot) {
  auto u = MakeUnit("same", "1", EUnitType::MIDFIELDER, 1, 1, 1);
  auto formation = MakeFormation("f", Mask({11, 14}));
  LineUp lineUp(0, formation,
                Slots({{11, u}, {14, MakeUnit("other", "2", EUnitType::MIDFIELDER, 1, 1, 1)}}));
  // Replaces the other unit, so that one instance id now sits in both 11 and 14. Removal by id
  // then empties 14 alone, and returns false for an id that no slot holds.
  lineUp.SetUnit(u, 14);
  EXPECT_TRUE(lineUp.RemoveUnitByID("same"));
  EXPECT_NE(lineUp.GetUnitAtPosition(11), nullptr);
  EXPECT_EQ(lineUp.GetUnitAtPosition(14), nullptr);
  EXPECT_FALSE(lineUp.RemoveUnitByID("missing"));
}

TEST_F(LineUpTest, SetNewFormationReseatsInSlotOrder) {
  auto a = MakeUnit("a", "1", EUnitType::GOALKEEPER, 1, 1, 1);
  auto b = MakeUnit("b", "2", EUnitType::DEFENDER, 1, 1, 1);
  auto c = MakeUnit("c", "3", EUnitType::MIDFIELDER, 1, 1, 1);
  LineUp lineUp(0, MakeFormation("f1", Mask({1, 2, 6})), Slots({{1, a}, {2, b}, {6, c}}));
  auto next = MakeFormation("f2", Mask({0, 3, 4}));
  // Seated units are taken in ascending slot order and put into the new formation's open slots in
  // the same order: 1, 2, 6 become 0, 3, 4. Slot 1 is not open any more and must end up empty.
  lineUp.SetNewFormation(next);
  EXPECT_EQ(lineUp.GetUnitAtPosition(0)->instanceId, "a");
  EXPECT_EQ(lineUp.GetUnitAtPosition(3)->instanceId, "b");
  EXPECT_EQ(lineUp.GetUnitAtPosition(4)->instanceId, "c");
  EXPECT_EQ(lineUp.GetUnitAtPosition(1), nullptr);
  EXPECT_EQ(lineUp.formation(), next);
  // Fewer usable slots drop the units left over.
  lineUp.SetNewFormation(MakeFormation("f3", Mask({5, 9})));
  EXPECT_EQ(lineUp.GetUnitAtPosition(5)->instanceId, "a");
  EXPECT_EQ(lineUp.GetUnitAtPosition(9)->instanceId, "b");
  EXPECT_FALSE(lineUp.ContainsUnit(c.get()));
}

TEST_F(LineUpTest, InstanceIdListIsReusedAndRefilled) {
  auto formation = MakeFormation("f", Mask({3}));
  LineUp lineUp(0, formation, Slots({{3, MakeUnit("x", "1", EUnitType::DEFENDER, 1, 1, 1)}}));
  // Keeps the address to show that both calls hand out the same list. A caller who needs the ids
  // to stay as they are must copy them, since the list changes with the line-up. Slots without a
  // unit hold an empty string.
  const auto* first = &lineUp.GetInstanceIds();
  EXPECT_EQ((*first)[3], "x");
  EXPECT_EQ((*first)[0], "");
  lineUp.RemoveUnit(3, true);
  const auto* second = &lineUp.GetInstanceIds();
  EXPECT_EQ(first, second);
  EXPECT_EQ((*second)[3], "");
  EXPECT_EQ(lineUp.GetUnitInstanceIds().size(), 24u);
}

TEST_F(LineUpTest, CopyFromOwnsItsValuesAndSharesUnits) {
  auto formation = MakeFormation("f", Mask({22}));
  LineUp source(3, formation, Slots({{22, MakeUnit("x", "1", EUnitType::FORWARD, 10, 1, 1)}}));
  LineUp target(0, MakeFormation("g", Mask({})), {});
  target.CopyFrom(source);
  EXPECT_EQ(target.id(), 3);
  // Both line-ups point at the same unit object; only the computed values are separate. The target
  // also takes over the source's id.
  EXPECT_EQ(target.GetUnitAtPosition(22), source.GetUnitAtPosition(22));
  EXPECT_EQ(target.GetFieldAreaValue(EFieldAreas::ATTACK, EStatType::ATTACK), 20);
  // Changing the source's values afterwards leaves the copy's own values alone.
  source.RemoveUnit(22, true);
  // With its only unit gone the source falls to the area minimum of 1, while the target still
  // holds 10 doubled to 20.
  EXPECT_EQ(source.GetFieldAreaValue(EFieldAreas::ATTACK, EStatType::ATTACK), 1);
  EXPECT_EQ(target.GetFieldAreaValue(EFieldAreas::ATTACK, EStatType::ATTACK), 20);
}

TEST_F(LineUpTest, CloneRebuildsFromCopies) {
  auto formation = MakeFormation("f", Mask({22}));
  LineUp source(3, formation, Slots({{22, MakeUnit("x", "1", EUnitType::FORWARD, 10, 1, 1)}}));
  auto clone = source.Clone(7);
  EXPECT_EQ(clone->id(), 7);
  EXPECT_NE(clone->GetUnitAtPosition(22), source.GetUnitAtPosition(22));
  // The source's unit already carries its bonus and stands at 20. The clone must read 20 as well;
  // applying the bonus on top of it again would give 40.
  EXPECT_EQ(clone->GetFieldAreaValue(EFieldAreas::ATTACK, EStatType::ATTACK), 20);
}

// Valid slots run from 0 to 23. Outside them seating returns false and reading gives null, while
// the last two calls give no result and just have to return.
TEST_F(LineUpTest, OutOfRangeSlotsChangeNothing) {
  LineUp lineUp(0, MakeFormation("f", Mask({})), {});
  auto u = MakeUnit("x", "1", EUnitType::FORWARD, 10, 1, 1);
  EXPECT_FALSE(lineUp.SetUnit(u, 24));
  EXPECT_FALSE(lineUp.SetUnit(u, -1));
  EXPECT_EQ(lineUp.GetUnitAtPosition(30), nullptr);
  lineUp.RemoveUnit(99, true);
  lineUp.ApplyModifier(40, LineUp::DefaultAttackBonus, true);
}

TEST(FieldTest, ComparesAreasWithAnotherLineUp) {
  auto formation = MakeFormation("f", Mask({22}));
  LineUp strong(0, formation, Slots({{22, MakeUnit("x", "1", EUnitType::FORWARD, 10, 1, 1)}}));
  LineUp weak(0, MakeFormation("g", Mask({})), {});
  Field field(weak);
  field.SetComparisionField(strong);
  // The sign is seen from the line-up being compared against: its attack of 20 beats this one's
  // minimum of 1, giving 1. Neither line-up has a unit in the defense area, so both read 1 there
  // and the result is 0.
  EXPECT_EQ(field.GetStat(EFieldAreas::ATTACK, true).Comparision, 1);
  EXPECT_EQ(field.GetStat(EFieldAreas::DEFENSE, true).Comparision, 0);
  field.CleanComparision();
  EXPECT_FALSE(field.GetStat(EFieldAreas::ATTACK, true).IsBeingCompared);
}

}  // namespace
}  // namespace zq
