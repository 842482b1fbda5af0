// The catalog power table on a small catalog with the test balancing: its rows by stars (1: the
// levels 1 and 10; 5: all six levels; six frame-metal rows each; 120 in all), only the cards of
// appeal 3 to 5 averaged, and each card valued by its position.
#include "tooling/diagnostics/catalog_unit_power_tool.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/engine/balancing_fixture.h"

namespace zq {
namespace {

// All cards get the same statistics, so only the position and the appeal can cause a difference
// between their results.
UnitBase Card(const std::string& id, EUnitType type, int32_t appeal) {
  UnitBase base(id, "Unit");
  base.unitType = type;
  base.appeal = appeal;
  base.BATK = 1.5f;
  base.BDEF = 1.0f;
  base.BPASS = 0.5f;
  base.SATK = 2.0f;
  base.SDEF = 1.0f;
  base.SPASS = 1.0f;
  base.GATK = 3.0f;
  base.GDEF = 2.0f;
  base.GPASS = 1.0f;
  return base;
}

// Splits the table into lines and each line into cells at the tabs. A line break at the very end
// adds no extra row, and an empty cell at the end of a line is dropped, which matters when cells
// are counted.
std::vector<std::vector<std::string>> Rows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    std::string cell;
    while (std::getline(fields, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

using CatalogUnitPowerToolTest = testing::BalancingTest;

TEST_F(CatalogUnitPowerToolTest, TheTableHasSixRowsForEachStarAndLevelUpToTenTimesTheStars) {
  // One card for each of the appeals 3, 4 and 5, so none is filtered out.
  const std::vector<UnitBase> catalog = {Card("1", EUnitType::FORWARD, 3),
                                         Card("2", EUnitType::DEFENDER, 4),
                                         Card("3", EUnitType::MIDFIELDER, 5)};
  const auto rows = Rows(CatalogUnitPowerTool::DoIt(catalog));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"frame", "metal", "rank", "level", "avarage power"}));
  // A card with s stars has s + 1 levels: 1, then 10, 20 and so on up to 10 * s. For 1 to 5 stars
  // that is 2 + 3 + 4 + 5 + 6 = 20 levels, times six pairs is 120 rows, plus the header.
  ASSERT_EQ(rows.size(), 121u);
  // Counts rows by stars and then by level, taken from the third and fourth columns.
  std::map<std::string, std::map<std::string, int>> levelsByStars;
  for (size_t i = 1; i < rows.size(); ++i) {
    // The row must have five cells before its third and fourth are read.
    ASSERT_EQ(rows[i].size(), 5u) << i;
    ++levelsByStars[rows[i][2]][rows[i][3]];
  }
  // If no row had this number of stars, the lookup would add an empty map and the comparison would
  // fail normally.
  EXPECT_EQ(levelsByStars["1"], (std::map<std::string, int>{{"1", 6}, {"10", 6}}));
  EXPECT_EQ(levelsByStars["5"],
            (std::map<std::string, int>{
                {"1", 6}, {"10", 6}, {"20", 6}, {"30", 6}, {"40", 6}, {"50", 6}}));
  // The frame-metal pairs in their order.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"1", "1"}, {"1", "2"}, {"1", "3"}, {"2", "2"}, {"2", "3"}, {"3", "3"}};
  // Row 0 is the header, so the first block is rows 1 to 6. The metal is never lower than the
  // frame, which leaves six of the nine pairs.
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(rows[1 + i][0], pairs[i].first);
    EXPECT_EQ(rows[1 + i][1], pairs[i].second);
  }
}

TEST_F(CatalogUnitPowerToolTest, OnlyAppealThreeToFiveCountAndEachCardIsValuedByItsPosition) {
  const UnitBase forward = Card("1", EUnitType::FORWARD, 3);
  const UnitBase defender = Card("2", EUnitType::DEFENDER, 5);
  // Appeal 2 lies just below the lowest one that counts.
  const UnitBase low = Card("3", EUnitType::FORWARD, 2);
  // Both cards are made with the same numbers, so their powers differ through the position alone.
  const Unit f = CatalogUnitPowerTool::CreateUnit(forward, 10, 2, 2, 3);
  const Unit d = CatalogUnitPowerTool::CreateUnit(defender, 10, 2, 2, 3);
  EXPECT_EQ(f.instanceId, "temp");
  // A forward is worth its attack plus half its defense, a defender its defense plus half its
  // pass. With base values of 8 and 4 a forward would come to 8 + 2 = 10.
  EXPECT_FLOAT_EQ(
      CatalogUnitPowerTool::Power(f),
      f.GetStatBaseValue(EStatType::ATTACK) + 0.5f * f.GetStatBaseValue(EStatType::DEFENSE));
  EXPECT_FLOAT_EQ(CatalogUnitPowerTool::Power(d), d.GetStatBaseValue(EStatType::DEFENSE) +
                                                      0.5f * d.GetStatBaseValue(EStatType::PASS));
  const float average = CatalogUnitPowerTool::Calculate({forward, defender}, 10, 2, 2, 3);
  // The average is a plain mean in which both cards weigh the same.
  EXPECT_FLOAT_EQ(average, (CatalogUnitPowerTool::Power(f) + CatalogUnitPowerTool::Power(d)) / 2);
  // The appeal-2 card changes nothing.
  EXPECT_EQ(CatalogUnitPowerTool::DoIt({forward, low, defender}),
            CatalogUnitPowerTool::DoIt({forward, defender}));
  // Positive for appeal 2 against 5: in a three-way comparison that places the higher appeal
  // first.
  EXPECT_GT(CatalogUnitPowerTool::AppealSort(low, defender), 0);
}

}  // namespace
}  // namespace zq
