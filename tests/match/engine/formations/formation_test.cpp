/*
 * Checks how a formation's position mask decides which of the 24 slots take a unit, and how unit
 * lists are tested and repaired against that mask. TenSlots and Fill build a list that fits the
 * mask, and the validity test then spoils one thing at a time in a fresh copy. The later tests
 * cover what an instance shares with its catalog formation and the formation's text form.
 */
#include "match/engine/formations/formation.h"

#include <gtest/gtest.h>

#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using namespace zq::testing;

std::vector<int> TenSlots() {
  return {0, 1, 2, 3, 4, 11, 12, 13, 21, 22};
}

// Ids count up in the order of the slots, so with TenSlots slot 0 gets card "c0" and slot 22 gets
// "c9". Slots that are not listed stay null, and the list always has 24 entries.
LineUp::Units Fill(const std::vector<int>& slots, int firstId = 0) {
  LineUp::Units units(24);
  int n = firstId;
  for (int s : slots) {
    units[s] =
        MakeUnit("i" + std::to_string(n), "c" + std::to_string(n), EUnitType::MIDFIELDER, 1, 1, 1);
    ++n;
  }
  return units;
}

TEST(FormationTest, MaskDecidesUsableSlots) {
  auto f = MakeFormation("f", Mask(TenSlots()));
  EXPECT_EQ(f->validPositionIndexes(), TenSlots());
  EXPECT_TRUE(f->IsValidPosition(22));
  EXPECT_FALSE(f->IsValidPosition(23));
  EXPECT_FALSE(f->IsValidPosition(-1));
  // A short mask leaves the missing slots unusable.
  Formation shortMask("s", "Formation", "11", {}, {});
  EXPECT_EQ(shortMask.validPositionIndexes(), (std::vector<int>{0, 1}));
}

TEST(FormationTest, ValidUnitListsFollowTheMaskAlone) {
  auto f = MakeFormation("f", Mask(TenSlots()));
  EXPECT_TRUE(f->AreValidUnitsForFormation(Fill(TenSlots())));
  auto eleven = Fill(TenSlots());
  // Slot 23 is masked off, so an extra unit there makes the list invalid although the ten usable
  // slots are filled.
  eleven[23] = MakeUnit("x", "cx", EUnitType::FORWARD, 1, 1, 1);
  EXPECT_FALSE(f->AreValidUnitsForFormation(eleven));
  auto gap = Fill(TenSlots());
  gap[12] = nullptr;
  EXPECT_FALSE(f->AreValidUnitsForFormation(gap));
  auto shortList = Fill(TenSlots());
  // Only an empty slot is cut off here; the list fails because its length is no longer 24.
  shortList.resize(23);
  EXPECT_FALSE(f->AreValidUnitsForFormation(shortList));
  auto twoCopies = Fill(TenSlots());
  // Slot 0 already holds card "c0". The instance ids differ, so it is the catalog id that must be
  // unique within a list.
  twoCopies[22] = MakeUnit("other-instance", "c0", EUnitType::FORWARD, 1, 1, 1);
  EXPECT_FALSE(f->AreValidUnitsForFormation(twoCopies));
}

TEST(FormationTest, RepairSeatsUnitsInOrderAndFillsFromSquad) {
  auto f = MakeFormation("f", Mask({0, 5, 10}));
  auto a = MakeUnit("a", "A", EUnitType::GOALKEEPER, 1, 1, 1);
  auto a2 = MakeUnit("a2", "A", EUnitType::GOALKEEPER, 1, 1, 1);  // second copy of card A
  auto b = MakeUnit("b", "B", EUnitType::DEFENDER, 1, 1, 1);
  // Places in this list carry no meaning for the repair: the null is passed over, a goes to the
  // first usable slot, a2 is dropped as a repeat and b takes slot 5.
  LineUp::Units units = {nullptr, a, a2, b};
  LineUp::Units squad = {MakeUnit("a3", "A", EUnitType::GOALKEEPER, 1, 1, 1),
                         MakeUnit("c", "C", EUnitType::MIDFIELDER, 1, 1, 1),
                         MakeUnit("d", "D", EUnitType::MIDFIELDER, 1, 1, 1)};
  // The list is changed in place and grows from 4 entries to 24.
  ASSERT_TRUE(f->SetValidUnitsForFormation(units, squad));
  ASSERT_EQ(units.size(), 24u);
  EXPECT_EQ(units[0]->instanceId, "a");
  EXPECT_EQ(units[5]->instanceId, "b");
  EXPECT_EQ(units[10]->instanceId, "c");  // first squad card whose catalog id is unused
  EXPECT_TRUE(f->AreValidUnitsForFormation(units));
}

TEST(FormationTest, FailedRepairLeavesTheListAlone) {
  auto f = MakeFormation("f", Mask({0, 5, 10}));
  LineUp::Units units = {MakeUnit("a", "A", EUnitType::GOALKEEPER, 1, 1, 1)};
  LineUp::Units squad = {MakeUnit("a2", "A", EUnitType::GOALKEEPER, 1, 1, 1)};
  // Three slots need three different cards, but the list and the squad together offer only card A.
  EXPECT_FALSE(f->SetValidUnitsForFormation(units, squad));
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]->instanceId, "a");
}

TEST(FormationTest, InstancesShareTheCatalogAndCopyFromNeverWritesIntoIt) {
  auto catalogEleven = MakeFormation("f11", Mask({0, 1, 2, 3, 4, 11, 12, 13, 21, 22, 23}));
  auto catalogTen = MakeFormation("f10", Mask(TenSlots()));
  Formation instance("inst-1", *catalogEleven);
  EXPECT_EQ(instance.instanceId, "inst-1");
  // Addresses are compared, not contents: the instance refers to the catalog's own lists until
  // CopyFrom gives it others.
  EXPECT_EQ(&instance.validPositionIndexes(), &catalogEleven->validPositionIndexes());
  EXPECT_EQ(&instance.synergies(), &catalogEleven->synergies());
  instance.CopyFrom(*catalogTen);
  EXPECT_EQ(instance.id, "f10");
  EXPECT_EQ(instance.instanceId, "inst-1");
  EXPECT_EQ(instance.validPositionIndexes(), TenSlots());
  EXPECT_FALSE(instance.IsValidPosition(23));
  // The catalog formation keeps its own eleven slots.
  EXPECT_EQ(catalogEleven->validPositionIndexes().size(), 11u);
  EXPECT_TRUE(catalogEleven->IsValidPosition(23));
  EXPECT_EQ(catalogTen->validPositionIndexes(), TenSlots());
  EXPECT_NE(&instance.validPositionIndexes(), &catalogTen->validPositionIndexes());
}

TEST(FormationTest, Text) {
  Formation f("433", "Formation", Mask({0}), {}, {}, "Four three three");
  f.SetInstanceData("x");
  EXPECT_EQ(f.ToString(),
            "[Formation] :: Id(433), InstanceId(x), Name(Four three three), Positions(" +
                Mask({0}) + ")");
  EXPECT_EQ(f.itemType, Item::EItemType::Formation);
  EXPECT_EQ(Formation::LocalizationKey("433"), "formation_433");
}

}  // namespace
}  // namespace zq
