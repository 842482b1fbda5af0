// The built-in nickname list: its form, the index wrap, and that a shuffle only reorders it.
#include "account/names/player_name_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace zq {
namespace {

// Checks the static nickname list by reading it whole through Count and GetName, before and after
// shuffles. The list is shared by the whole process, so tests restore it first where they need the
// built-in names, and the fixture restores it after each test.
std::vector<std::string> All() {
  std::vector<std::string> names;
  for (size_t i = 0; i < PlayerNameDatabase::Count(); ++i) {
    names.push_back(PlayerNameDatabase::GetName(static_cast<int32_t>(i)));
  }
  return names;
}

class PlayerNameDatabaseTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerNameDatabase::RestoreForTesting(); }
};

TEST_F(PlayerNameDatabaseTest, TheListHoldsNicknamesANewPlayerCanBeGiven) {
  PlayerNameDatabase::RestoreForTesting();
  const std::vector<std::string> names = All();
  ASSERT_EQ(names.size(), 1209u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_GE(name.size(), 1u);
    // size() counts bytes, so a name with accented letters reaches 22 sooner than its letter count
    // suggests.
    EXPECT_LE(name.size(), 22u);
    EXPECT_NE(name.front(), ' ');
    EXPECT_NE(name.back(), ' ');
  }
  // Up to six of the 1209 entries may repeat another.
  EXPECT_GE(std::set<std::string>(names.begin(), names.end()).size(), 1203u);
}

TEST_F(PlayerNameDatabaseTest, IndexesWrapAndOnlyAShuffleChangesTheOrder) {
  PlayerNameDatabase::RestoreForTesting();
  // The index wraps at the count: 1209 reads entry 0, and 1214 reads entry 5.
  EXPECT_EQ(PlayerNameDatabase::GetName(1209), PlayerNameDatabase::GetName(0));
  EXPECT_EQ(PlayerNameDatabase::GetName(1209 + 5), PlayerNameDatabase::GetName(5));
  EXPECT_EQ(PlayerNameDatabase::GetName(0), PlayerNameDatabase::GetName(0));

  std::vector<std::string> before = All();
  PlayerNameDatabase::Prepate();
  std::vector<std::string> after = All();
  EXPECT_NE(after, before) << "1209! orders: a shuffle that keeps the order is not credible";
  // Sorting removes the order, so equality means the same names with the same repeats.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST_F(PlayerNameDatabaseTest, EveryEntryCanComeFirstAfterAShuffle) {
  // Three names, seeded: every one reaches position 0 within a few shuffles (uniform
  // permutations; a random comparator would not promise that).
  PlayerNameDatabase::ResetForTesting({"A", "B", "C"}, 42);
  std::set<std::string> first;
  // A given name misses first place in all 60 uniform shuffles with a chance of (2/3)^60, about 3
  // in 100 billion; the fixed seed makes the run repeatable.
  for (int i = 0; i < 60; ++i) {
    PlayerNameDatabase::Prepate();
    first.insert(PlayerNameDatabase::GetName(0));
  }
  EXPECT_EQ(first, (std::set<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace zq
