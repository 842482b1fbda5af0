// Seeded picks: the item at NextInt(0, count), so the same seed picks the same items; another
// item than the excluded one, with the list left holding what it held.
#include "match/engine/random/random_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zq {
namespace {

TEST(RandomSelectionTest, PicksTheItemAtTheNextDraw) {
  const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
  FGRandom random(1234);
  FGRandom reference(1234);
  for (int i = 0; i < 20; ++i) {
    const std::string& picked = RandomSelection::SelectRandomItem(random, list);
    EXPECT_EQ(picked, list[static_cast<size_t>(reference.NextInt(0, 5))]);
  }
  EXPECT_THROW(RandomSelection::SelectRandomItem(random, std::vector<int>{}),
               std::invalid_argument);
}

TEST(RandomSelectionTest, AnotherItemLeavesTheListWhole) {
  FGRandom random(99);
  std::vector<int> list = {1, 2, 3, 4};
  for (int i = 0; i < 40; ++i) {
    const int excluded = list[static_cast<size_t>(i % 4)];
    EXPECT_NE(RandomSelection::SelectAnotherRandomItem(random, list, excluded), excluded);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back(), excluded);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
  }
  std::vector<int> absent = {1, 2};
  RandomSelection::SelectAnotherRandomItem(random, absent, 9);
  EXPECT_EQ(absent, (std::vector<int>{1, 2}));

  std::vector<int> onlyExcluded = {7};
  FGRandom untouched(5);
  FGRandom reference(5);
  EXPECT_THROW(RandomSelection::SelectAnotherRandomItem(untouched, onlyExcluded, 7),
               std::invalid_argument);
  EXPECT_EQ(onlyExcluded, (std::vector<int>{7}));
  EXPECT_EQ(untouched.NextUInt(), reference.NextUInt());  // no draw was spent
}

}  // namespace
}  // namespace zq
