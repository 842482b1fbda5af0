// Formations are listed by their localized names, without case first.
#include "match/engine/formations/formation_sort_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

// The four names differ in ways a plain byte comparison would get wrong: it would put "Balanced"
// before "balanced", since upper-case letters have smaller codes.
TEST(FormationSortOrdersTest, ByLocalizedName) {
  std::vector<std::shared_ptr<Formation>> list;
  for (const char* name : {"diamond", "Attack", "balanced", "Balanced"}) {
    auto f = zq::testing::MakeFormation(name, zq::testing::Mask({0}));
    f->localizedName = name;
    list.push_back(f);
  }
  // The order function is three-way, so a negative result puts a first. For names it calls equal,
  // stable_sort keeps the input order, in which "balanced" already precedes "Balanced".
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return FormationSortOrders::OrderFormationsByName(*a, *b) < 0;
  });
  std::vector<std::string> names;
  for (const auto& f : list) names.push_back(f->localizedName);
  EXPECT_EQ(names, (std::vector<std::string>{"Attack", "balanced", "Balanced", "diamond"}));
}

}  // namespace
}  // namespace zq
