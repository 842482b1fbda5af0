// The squad grid's order (both directions, every tie-break, line-up units last) and its
// selection machine (each mode against taps on the main unit, a pick, a new unit, at the
// maximum; picks renumbered), and the sell panel's texts.
#include "screens/home/squad_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/engine/units/unit.h"
#include "screens/home/p_sell_units.h"
#include "screens/home/squad_units_order.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using Units = std::vector<std::shared_ptr<Unit>>;
using zq::testing::MakeUnit;

// Checks the rules behind the squad grid without building any UI. The order tests sort small unit
// lists with SquadUnitsOrder and then move the refused units to the end. The selection tests feed
// taps to SquadSelection and compare the last report with the picks it keeps. The last test covers
// the sell panel's static text and total. Results are compared as lists of instance ids, where a
// null unit reads as "-", so a failure shows which units are out of place.
std::vector<std::string> Ids(const Units& units) {
  std::vector<std::string> out;
  for (const auto& u : units) out.push_back(u ? u->instanceId : "-");
  return out;
}

// Two plain units differ only in instance id, so any other difference between the two sides of a
// case is the one the case sets.
std::shared_ptr<Unit> Plain(const std::string& id) {
  return MakeUnit(id, "1", EUnitType::FORWARD, 50, 50, 50);
}

// Power and price are checked on the balancing fixture; the selection tests use plain TEST and do
// without it.
class SquadOrderTest : public zq::testing::BalancingTest {};

TEST_F(SquadOrderTest, PowerFirstThenEachTieBreakTheSameWayInBothDirections) {
  // Powers within the tolerance tie; each pair differs in one tie-break only, and the tie-break
  // does not flip with the direction.
  struct Case {
    const char* name;
    std::shared_ptr<Unit> first;
    std::shared_ptr<Unit> second;
  };
  auto metal = MakeUnit("m", "1", EUnitType::FORWARD, 50, 50, 50, Rarity::SILVER);
  auto stars = MakeUnit("s", "1", EUnitType::FORWARD, 50, 50, 50, Rarity::BRONZE, 2);
  // Sets the stats back to 50 after the unit is made with two stars, so that its power still ties
  // with the plain unit's and only the stars differ.
  stars->SetNewUnitStats(50, 50, 50);
  auto frame = Plain("f");
  frame->frame = Rarity::GOLD;
  auto level = Plain("l");
  level->level = 3;
  // As text "9" would come after "20", so only a comparison as numbers puts 20 first. The instance
  // ids pull the other way too, since "c9" is greater than "c".
  auto catalog = MakeUnit("c", "20", EUnitType::FORWARD, 50, 50, 50);
  auto catalogLow = MakeUnit("c9", "9", EUnitType::FORWARD, 50, 50, 50);
  // In the first four cases the other unit is "x", whose instance id is greater than m, s, f or l.
  // If the tie-break under test were skipped, the instance id would put "x" first and the case
  // would fail.
  const std::vector<Case> cases = {
      {"higher metal", metal, Plain("x")},
      {"more stars", stars, Plain("x")},
      {"higher frame", frame, Plain("x")},
      {"higher level", level, Plain("x")},
      {"higher catalog id as a number (20 over 9)", catalog, catalogLow},
      {"greater instance id", Plain("b"), Plain("a")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards the case itself: with powers further apart, power would decide and the tie-break
    // would not be tested.
    ASSERT_NEAR(c.first->GetBasePower(), c.second->GetBasePower(), 0.1);
    for (EOrderType order : {EOrderType::POWER_ASCENDING, EOrderType::POWER_DESCENDING}) {
      // Starts in the wrong order, so a sort that does nothing fails.
      Units units = {c.second, c.first};
      SquadUnitsOrder::Sort(units, order);
      EXPECT_EQ(Ids(units), (std::vector<std::string>{c.first->instanceId, c.second->instanceId}));
    }
  }
  // Beyond the tolerance power decides, and the direction matters.
  auto weak = MakeUnit("weak", "1", EUnitType::FORWARD, 10, 10, 10, Rarity::GOLD);
  auto strong = MakeUnit("strong", "1", EUnitType::FORWARD, 90, 90, 90);
  Units units = {weak, strong};
  SquadUnitsOrder::Sort(units, EOrderType::POWER_DESCENDING);
  EXPECT_EQ(Ids(units), (std::vector<std::string>{"strong", "weak"}));
  // Sorts the list just put in descending order, so the direction alone has to reverse it.
  SquadUnitsOrder::Sort(units, EOrderType::POWER_ASCENDING);
  EXPECT_EQ(Ids(units), (std::vector<std::string>{"weak", "strong"}));
}

TEST_F(SquadOrderTest, RefusedUnitsGoLastKeepingTheirOrder) {
  Units units;
  for (int i = 0; i < 6; ++i) {
    // The stats fall from 90 for u0 to 40 for u5 in steps of 10, so the descending sort gives u0
    // to u5.
    units.push_back(MakeUnit("u" + std::to_string(i), "1", EUnitType::FORWARD, 90 - 10 * i,
                             90 - 10 * i, 90 - 10 * i));
  }
  SquadUnitsOrder::Sort(units, EOrderType::POWER_DESCENDING);
  // Picks u0 and u3 from the sorted list. The other four close up in their old order, and these
  // two follow at the end, still u0 before u3.
  const Units inLineUp = {units[0], units[3]};
  SquadUnitsOrder::InvalidLast(
      units,
      [](const std::shared_ptr<Unit>& unit, const Units& bad) {
        for (const auto& b : bad) {
          // Matches by instance id and not by pointer, so another object for the same unit is
          // refused too.
          if (b->instanceId == unit->instanceId) return false;
        }
        return true;
      },
      inLineUp);
  EXPECT_EQ(Ids(units), (std::vector<std::string>{"u1", "u2", "u4", "u5", "u0", "u3"}));
}

TEST(SquadSelectionTest, EachModeAnswersATapOnTheMainUnitAPickANewUnitAndAtTheMaximum) {
  using Report = SquadSelection::Report;
  const auto main = Plain("main");
  const auto a = Plain("a");
  const auto b = Plain("b");
  const auto c = Plain("c");
  // Each case starts with "main" as the main unit and plays its taps in order. lastReport is the
  // answer to the final tap only, while the lists and mainAfter describe the state after all of
  // them.
  struct Case {
    const char* name;
    ESelectionTypeMode mode;
    int max;
    Units taps;
    Report lastReport;
    std::vector<std::string> secondary;
    std::vector<std::string> multiMain;
    std::string mainAfter;
  };
  // In NONE mode a tap reports Main, yet the main unit stays as it was; only SINGLE_SELECTION
  // changes or clears it. In the multi mode the main unit does not use up a place: with a maximum
  // of 2, both a and b fit beside it and c is ignored. At the maximum a tap on an existing pick
  // still drops it, as the last case shows.
  const std::vector<Case> cases = {
      {"none reports the unit", ESelectionTypeMode::NONE, 0, {a}, Report::Main, {}, {}, "main"},
      {"single selects a new unit",
       ESelectionTypeMode::SINGLE_SELECTION,
       1,
       {a},
       Report::Main,
       {},
       {},
       "a"},
      {"single tapped again clears",
       ESelectionTypeMode::SINGLE_SELECTION,
       1,
       {main},
       Report::Main,
       {},
       {},
       ""},
      {"multi ignores the main unit",
       ESelectionTypeMode::MULTI_SELECTION,
       5,
       {main},
       Report::Nothing,
       {},
       {},
       "main"},
      {"multi appends picks",
       ESelectionTypeMode::MULTI_SELECTION,
       5,
       {a, b},
       Report::Secondary,
       {"a", "b"},
       {},
       "main"},
      {"multi drops a pick tapped again",
       ESelectionTypeMode::MULTI_SELECTION,
       5,
       {a, b, a},
       Report::Secondary,
       {"b"},
       {},
       "main"},
      {"multi at the maximum ignores a new unit",
       ESelectionTypeMode::MULTI_SELECTION,
       2,
       {a, b, c},
       Report::Nothing,
       {"a", "b"},
       {},
       "main"},
      {"secondary ignores the main unit",
       ESelectionTypeMode::SINGLE_SECONDARY_SELECTION,
       1,
       {main},
       Report::Nothing,
       {},
       {},
       "main"},
      {"secondary ignores a second candidate",
       ESelectionTypeMode::SINGLE_SECONDARY_SELECTION,
       1,
       {a, b},
       Report::Nothing,
       {"a"},
       {},
       "main"},
      {"secondary picks again after a drop",
       ESelectionTypeMode::SINGLE_SECONDARY_SELECTION,
       1,
       {a, a, b},
       Report::Secondary,
       {"b"},
       {},
       "main"},
      {"multi-main picks the main unit too",
       ESelectionTypeMode::MULTI_MAIN_SELECTION,
       10,
       {main, a},
       Report::MultiMain,
       {},
       {"main", "a"},
       "main"},
      {"multi-main at the maximum ignores",
       ESelectionTypeMode::MULTI_MAIN_SELECTION,
       1,
       {a, b},
       Report::Nothing,
       {},
       {"a"},
       "main"},
      {"multi-main drops a pick",
       ESelectionTypeMode::MULTI_MAIN_SELECTION,
       1,
       {a, a},
       Report::MultiMain,
       {},
       {},
       "main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new selection for each case, so no picks carry over from the one before.
    SquadSelection selection;
    selection.SetMode(c.mode);
    selection.SetMaxSelectionCount(c.max);
    selection.SetMainSelected(main);
    Report last = Report::Nothing;
    for (const auto& unit : c.taps) last = selection.Tap(unit);
    EXPECT_EQ(last, c.lastReport);
    EXPECT_EQ(Ids(selection.Secondary()), c.secondary);
    EXPECT_EQ(Ids(selection.MultiMain()), c.multiMain);
    // A cleared main unit is null and is compared as an empty id.
    EXPECT_EQ(selection.MainSelected() ? selection.MainSelected()->instanceId : "", c.mainAfter);
  }
}

TEST(SquadSelectionTest, DroppingAPickRenumbersTheRestInSelectionOrder) {
  SquadSelection selection;
  selection.SetMode(ESelectionTypeMode::MULTI_SELECTION);
  selection.SetMaxSelectionCount(5);
  Units picks;
  for (const char* id : {"p1", "p2", "p3", "p4", "p5"}) {
    // The units are kept so that the same ones can be dropped and looked up later.
    picks.push_back(Plain(id));
    selection.Tap(picks.back());
  }
  // A sixth pick changes nothing.
  EXPECT_EQ(selection.Tap(Plain("p6")), SquadSelection::Report::Nothing);
  // The small card of p2 in the box was tapped.
  EXPECT_EQ(selection.DeselectSecondary(picks[1]), SquadSelection::Report::Secondary);
  // SecondaryIndex counts from 0 and the number on a card from 1. Without p2 the order is p1, p3,
  // p4, p5, so p3 has index 1 and number 2, and p5 has index 3 and number 4.
  EXPECT_EQ(selection.SecondaryIndex(*picks[2]) + 1, 2);
  EXPECT_EQ(selection.SecondaryIndex(*picks[4]) + 1, 4);
  EXPECT_EQ(selection.SecondaryIndex(*picks[1]), -1);
  // Dropping a unit that is no longer picked is harmless and reports no change.
  EXPECT_EQ(selection.DeselectSecondary(picks[1]), SquadSelection::Report::Nothing);
  // And by its card in the grid.
  selection.Tap(picks[0]);
  // A tap on a picked unit drops it, so p1 goes and the other three keep their order.
  EXPECT_EQ(Ids(selection.Secondary()), (std::vector<std::string>{"p3", "p4", "p5"}));
}

TEST_F(SquadOrderTest, TheSellPanelCountsThePicksAndSumsTheirPrices) {
  // With no picks the button shows the bare label and no "0/10".
  EXPECT_EQ(P_SellUnits::SellButtonText(0), "common_sell");
  EXPECT_EQ(P_SellUnits::SellButtonText(3), "common_sell 3/10");
  // The two plain units share a catalog id but are separate units, so each one's price must be
  // counted.
  const Units units = {Plain("a"), MakeUnit("b", "2", EUnitType::FORWARD, 80, 80, 80, Rarity::GOLD),
                       Plain("c")};
  int64_t sum = 0;
  for (const auto& unit : units) sum += FormulasManager::CalculateUnitSellPrice(*unit);
  // If every price were 0, the comparison of the totals below would prove nothing.
  EXPECT_GT(sum, 0);
  EXPECT_EQ(P_SellUnits::TotalPrice(units), sum);
}

}  // namespace
}  // namespace zq
