// The line-up editor's arithmetic: anchor tables, the field overlay's narrowing, the star row,
// the styling and rounding of the numbers, the synergy sound, the drop target of a dragged card
// and the league rules of a substitution.
#include "screens/home/line_up_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/engine/league/league_entity.h"
#include "tests/match/engine/test_helpers.h"

namespace zq::lineup {
namespace {

TEST(LineUpAnchorsTest, ArrowsLeaveAndEnterByLineAndColumnDifference) {
  struct Case {
    int lineDiff, columnDiff;
    AnchorPair expected;
  };
  const std::vector<Case> cases = {
      {2, -1, {6, 2}}, {2, 0, {7, 3}},   {2, 1, {0, 4}},   {5, -3, {6, 2}},
      {1, -1, {5, 3}}, {1, 0, {7, 3}},   {1, 2, {1, 3}},   {0, -1, {5, 1}},
      {0, 0, {5, 1}},  {0, 3, {1, 5}},   {-1, -2, {5, 7}}, {-1, 0, {3, 7}},
      {-1, 1, {1, 7}}, {-2, -1, {4, 0}}, {-4, 0, {3, 7}},  {-2, 4, {2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lineDiff) + "," + std::to_string(c.columnDiff));
    EXPECT_EQ(ArrowAnchorIndices(c.lineDiff, c.columnDiff), c.expected);
  }
}

TEST(LineUpAnchorsTest, LinesIntoAnAreaLeaveByTheSlotsLine) {
  struct Case {
    int line;
    EFieldAreas area;
    int expected;
  };
  const std::vector<Case> cases = {
      {0, EFieldAreas::DEFENSE, 3},  {1, EFieldAreas::ATTACK, 3},  {1, EFieldAreas::MIDFIELD, 3},
      {2, EFieldAreas::DEFENSE, 0},  {3, EFieldAreas::ATTACK, 3},  {3, EFieldAreas::DEFENSE, 7},
      {3, EFieldAreas::MIDFIELD, 0}, {4, EFieldAreas::DEFENSE, 7}, {5, EFieldAreas::ATTACK, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(AreaAnchorIndex(2, c.line, c.area), c.expected);
  }
}

TEST(LineUpAnchorsTest, AnAreaLineEndsOnTheAreaEdgeAcrossTheNarrowingField) {
  EXPECT_FLOAT_EQ(FieldWidthAtY(-662), 585);
  struct Case {
    engine::Vector2 origin;
    int area;
    float x, y;
  };
  const std::vector<Case> cases = {
      {{100, 0}, static_cast<int>(EFieldAreas::ATTACK), 88.679f, 319},
      {{100, 0}, static_cast<int>(EFieldAreas::DEFENSE), 104.72f, -133},
      // The midfield is entered from below unless the slot stands above its upper edge.
      {{100, 0}, static_cast<int>(EFieldAreas::MIDFIELD), 104.72f, -133},
      {{0, 400}, static_cast<int>(EFieldAreas::MIDFIELD), 0, 319},
      {{0, 100}, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area) + " from y " + std::to_string(c.origin.y));
    const engine::Vector2 end = AreaAnchorLocal(c.origin, c.area);
    EXPECT_NEAR(end.x, c.x, 0.01f);
    EXPECT_FLOAT_EQ(end.y, c.y);
  }
  // From above the attack edge the x grows back toward the wider field below.
  EXPECT_GT(AreaAnchorLocal({100, 400}, 1).x, 100);
}

TEST(LineUpNumbersTest, ThreeStarsStandCentredWithGapsOfTwo) {
  EXPECT_FLOAT_EQ(StarX(0, 3, 20, 100), 28);
  EXPECT_FLOAT_EQ(StarX(1, 3, 20, 100), 50);
  EXPECT_FLOAT_EQ(StarX(2, 3, 20, 100), 72);
  EXPECT_FLOAT_EQ(StarX(0, 1, 20, 100), 50);
}

TEST(LineUpNumbersTest, ValuesAreStyledByTheirDifferenceAndRoundedHalfToEven) {
  EXPECT_EQ(ValueChangeOf(3), EValueChange::BETTER);
  EXPECT_EQ(ValueChangeOf(0), EValueChange::NORMAL);
  EXPECT_EQ(ValueChangeOf(-1), EValueChange::WORSE);
  EXPECT_STREQ(kNotFittingValueText, "----");
  const std::vector<std::pair<float, int>> rounded = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2},  {-0.5f, 0},
                                                      {2.4f, 2}, {2.6f, 3}, {-1.5f, -2}};
  for (const auto& [value, expected] : rounded)
    EXPECT_EQ(RoundHalfToEven(value), expected) << value;
}

TEST(LineUpNumbersTest, TheSynergySoundFollowsTheActiveCount) {
  EXPECT_EQ(SynergySoundFor(2, 3), ESynergySound::ON);
  EXPECT_EQ(SynergySoundFor(3, 0), ESynergySound::OFF);
  EXPECT_EQ(SynergySoundFor(0, 2), ESynergySound::NONE);  // a first refresh is silent
  EXPECT_EQ(SynergySoundFor(3, 3), ESynergySound::NONE);
}

// Cards 100 x 140 whose centres stand `dx` apart on one row.
DropCandidate CardAt(int slot, float centreX, bool hasUnit = true, bool drag = true) {
  return {slot, hasUnit, drag, engine::Rect(centreX - 50, 0, 100, 140)};
}

TEST(LineUpDropTest, ACardSwapsOnlyWithAnOccupiedDraggableSlotItCoversEnough) {
  const engine::Rect dragged(-50, 0, 100, 140);
  // Overlapping by 20 is not enough at 0.75: the scaled cards are 75 wide.
  EXPECT_EQ(FindDropTarget(3, dragged, {CardAt(5, 80)}, 0.75f), -1);
  EXPECT_EQ(FindDropTarget(3, dragged, {CardAt(5, 70)}, 0.75f), 5);
  // Two overlaps: the lower slot wins, whatever their order of distance.
  EXPECT_EQ(FindDropTarget(3, dragged, {CardAt(2, 60), CardAt(9, 10)}, 0.75f), 2);
  // Its own slot, empty slots and slots with drag and drop off are never targets.
  EXPECT_EQ(FindDropTarget(3, dragged,
                           {CardAt(3, 0), CardAt(4, 0, false), CardAt(6, 0, true, false)}, 0.75f),
            -1);
}

using testing::MakeFormation;
using testing::MakeUnit;
using testing::Mask;
using testing::Slots;

// A league of silver and gold cards, a small squad and its line-ups: players "a", "b", "c"...
class LeagueSubstitutionTest : public ::testing::Test {
 protected:
  static std::shared_ptr<Unit> Card(const std::string& instance, const std::string& player,
                                    Rarity metal) {
    return MakeUnit(instance, player, EUnitType::DEFENDER, 10, 10, 10, metal);
  }
  std::shared_ptr<LineUp> Make(int id,
                               const std::vector<std::pair<int, std::shared_ptr<Unit>>>& at) {
    return std::make_shared<LineUp>(id, formation_, Slots(at), true);
  }
  static std::vector<std::string> Ids(const Units& units) {
    std::vector<std::string> ids;
    for (const auto& u : units) ids.push_back(u ? u->instanceId : "-");
    return ids;
  }

  LeagueEntity league_{LeagueEntity::UnitBound{1, Rarity::SILVER},
                       LeagueEntity::UnitBound{5, Rarity::GOLD}};
  std::shared_ptr<Formation> formation_ = MakeFormation("F", Mask({0, 7, 8}));
  std::shared_ptr<Unit> a1_ = Card("A1", "a", Rarity::SILVER);
  std::shared_ptr<Unit> a2_ = Card("A2", "a", Rarity::GOLD);
  std::shared_ptr<Unit> b1_ = Card("B1", "b", Rarity::SILVER);
  std::shared_ptr<Unit> b0_ = Card("B0", "b", Rarity::BRONZE);
  std::shared_ptr<Unit> c1_ = Card("C1", "c", Rarity::BRONZE);
  std::shared_ptr<Unit> d1_ = Card("D1", "d", Rarity::SILVER);
};

TEST_F(LeagueSubstitutionTest, UnfitCardsAndSecondCardsOfASeatedPlayerAreAdded) {
  auto shown = Make(1, {{0, a1_}, {7, b1_}});
  const Units squad = {a1_, a2_, b1_, c1_, d1_};
  Units invalid = {a1_};  // the line-up without the outgoing B1
  AddLeagueInvalidUnits(invalid, squad,
                        {&league_, shown.get(), b1_.get(), nullptr, nullptr, false});
  EXPECT_EQ(Ids(invalid), (std::vector<std::string>{"A1", "A2", "C1"}));

  // At half time an unfit card of the stored league line-up stays selectable.
  auto registered = Make(2, {{0, a1_}, {8, c1_}});
  invalid = {a1_};
  AddLeagueInvalidUnits(invalid, squad,
                        {&league_, shown.get(), b1_.get(), registered.get(), nullptr, true});
  EXPECT_EQ(Ids(invalid), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(LeagueSubstitutionTest, AnUnfitOutgoingCardBarsTheOtherCardsOfItsPlayer) {
  auto shown = Make(1, {{0, a1_}, {7, b0_}});
  Units invalid = {a1_};
  AddLeagueInvalidUnits(invalid, {b1_, d1_},
                        {&league_, shown.get(), b0_.get(), nullptr, nullptr, false});
  EXPECT_EQ(Ids(invalid), (std::vector<std::string>{"A1", "B1"}));
  // A fitting outgoing card leaves the other cards of its own player selectable.
  auto fitting = Make(1, {{0, a1_}, {7, b1_}});
  invalid = {a1_};
  AddLeagueInvalidUnits(invalid, {Card("B2", "b", Rarity::GOLD)},
                        {&league_, fitting.get(), b1_.get(), nullptr, nullptr, false});
  EXPECT_EQ(Ids(invalid), (std::vector<std::string>{"A1"}));
}

TEST_F(LeagueSubstitutionTest, ACardOfAPlayerSeatedAlikeInBothLineUpsIsTakenOffWhenOnlyItFits) {
  auto a0 = Card("A0", "a", Rarity::BRONZE);
  auto shown = Make(1, {{0, a0}, {7, b1_}});
  auto normal = Make(2, {{0, a0}, {8, d1_}});
  Units invalid = {a0, a2_};
  RemoveLeagueAllowedUnits(invalid,
                           {&league_, shown.get(), b1_.get(), nullptr, normal.get(), false});
  EXPECT_EQ(Ids(invalid), (std::vector<std::string>{"A0"}));

  // Seated on another slot of the normal line-up, the second card stays barred.
  auto elsewhere = Make(2, {{8, a0}});
  invalid = {a0, a2_};
  RemoveLeagueAllowedUnits(invalid,
                           {&league_, shown.get(), b1_.get(), nullptr, elsewhere.get(), false});
  EXPECT_EQ(Ids(invalid), (std::vector<std::string>{"A0", "A2"}));
}

TEST(LineUpSlotFitTest, OnlyAnUnenrolledLeagueOutsideAMatchJudgesTheSlotsCard) {
  LeagueEntity league{LeagueEntity::UnitBound{1, Rarity::SILVER},
                      LeagueEntity::UnitBound{5, Rarity::GOLD}};
  auto bronze = MakeUnit("X", "x", EUnitType::FORWARD, 1, 1, 1, Rarity::BRONZE);
  EXPECT_FALSE(SlotFits(false, false, bronze.get(), &league));
  EXPECT_TRUE(SlotFits(true, false, bronze.get(), &league));
  EXPECT_TRUE(SlotFits(false, true, bronze.get(), &league));
  EXPECT_TRUE(SlotFits(false, false, nullptr, &league));
  EXPECT_TRUE(SlotFits(false, false, bronze.get(), nullptr));
}

}  // namespace
}  // namespace zq::lineup
