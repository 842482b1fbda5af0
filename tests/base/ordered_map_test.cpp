/*
 * Checks that the map keeps entries in the order their keys were added while still finding each
 * one by key. The tests read a map both ways, by walking it into a plain vector of pairs and by
 * looking keys up, because order and lookup can disagree after an erase, a copy or a move. Each
 * test builds its own maps, so none depends on another having run.
 */
#include "base/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Map = base::OrderedMap<std::string, int32_t>;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Flattens the map in iteration order, so one comparison covers keys, values and order together.
Entries EntriesOf(const Map& m) {
  Entries out;
  for (const auto& [k, v] : m) out.emplace_back(k, v);
  return out;
}

TEST(OrderedMapTest, IteratesInInsertionOrder) {
  Map m;
  // The keys are not added alphabetically, so a map that sorted them would fail here.
  m["zeta"] = 1;
  m["alpha"] = 2;
  m.insert({"mid", 3});
  m.insert_or_assign("beta", 4);
  EXPECT_EQ(EntriesOf(m), (Entries{{"zeta", 1}, {"alpha", 2}, {"mid", 3}, {"beta", 4}}));
  EXPECT_EQ(m.front().first, "zeta");
  EXPECT_EQ(m.back().first, "beta");
}

TEST(OrderedMapTest, UpdatesKeepThePlace) {
  struct Case {
    const char* what;
    void (*op)(Map&);
    Entries expected;
  };
  const std::vector<Case> cases = {
      {"operator[] assigns", [](Map& m) { m["a"] = 10; }, {{"a", 10}, {"b", 2}, {"c", 3}}},
      {"insert leaves existing",
       [](Map& m) {
         EXPECT_FALSE(m.insert({"a", 10}).second);
       },
       {{"a", 1}, {"b", 2}, {"c", 3}}},
      {"insert_or_assign",
       [](Map& m) { EXPECT_FALSE(m.insert_or_assign("b", 20).second); },
       {{"a", 1}, {"b", 20}, {"c", 3}}},
      {"erase middle", [](Map& m) { EXPECT_EQ(m.erase("b"), 1u); }, {{"a", 1}, {"c", 3}}},
      {"erase missing",
       [](Map& m) { EXPECT_EQ(m.erase("zz"), 0u); },
       {{"a", 1}, {"b", 2}, {"c", 3}}},
      {"erase then re-add goes last",
       [](Map& m) {
         m.erase("a");
         m["a"] = 9;
       },
       {{"b", 2}, {"c", 3}, {"a", 9}}},
      {"erase by iterator",
       [](Map& m) {
         auto next = m.erase(m.find("a"));
         EXPECT_EQ(next->first, "b");
       },
       {{"b", 2}, {"c", 3}}},
      {"erase_if",
       [](Map& m) { EXPECT_EQ(m.erase_if([](auto& e) { return e.second != 2; }), 2u); },
       {{"b", 2}}},
      {"at modifies", [](Map& m) { m.at("c") = 30; }, {{"a", 1}, {"b", 2}, {"c", 30}}},
  };
  for (const Case& c : cases) {
    Map m{{"a", 1}, {"b", 2}, {"c", 3}};
    c.op(m);
    EXPECT_EQ(EntriesOf(m), c.expected) << c.what;
    EXPECT_EQ(m.size(), c.expected.size()) << c.what;
    // The walk can be right while a lookup lands on the wrong entry, for example "b" after "a" is
    // erased, so each expected key is looked up as well.
    for (const auto& [k, v] : c.expected) {
      ASSERT_TRUE(m.contains(k)) << c.what << " " << k;
      EXPECT_EQ(m.find(k)->second, v) << c.what << " " << k;
    }
  }
}

TEST(OrderedMapTest, LookupOfMissingKeys) {
  const Map m{{"a", 1}};
  EXPECT_EQ(m.find("b"), m.end());
  EXPECT_FALSE(m.contains("b"));
  EXPECT_EQ(m.count("a"), 1u);
  EXPECT_THROW(m.at("b"), std::out_of_range);
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesKeepTheIndex) {
  Map a{{"x", 1}, {"y", 2}};
  Map b = a;
  // One changed value and one erased key: a must still show x=1 and still find y.
  b["x"] = 100;
  b.erase("y");
  EXPECT_EQ(a.at("x"), 1);
  EXPECT_TRUE(a.contains("y"));
  Map c = std::move(a);
  EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): moved-from state
  EXPECT_FALSE(a.contains("x"));
  c["x"] = 5;  // the moved index must still point into c's entries
  EXPECT_EQ(EntriesOf(c), (Entries{{"x", 5}, {"y", 2}}));
  b = c;
  EXPECT_EQ(b, c);
  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_NE(b, c);
}

TEST(OrderedMapTest, ManyEntriesStayConsistent) {
  base::OrderedMap<int32_t, int32_t> m;
  for (int32_t i = 0; i < 1000; ++i) m[i] = i * 2;
  for (int32_t i = 0; i < 1000; i += 3) m.erase(i);
  // Keys went in ascending, so strictly rising keys show that the erasures kept the order; -1 lies
  // below the first survivor, 1.
  int32_t prev = -1;
  size_t n = 0;
  for (const auto& [k, v] : m) {
    EXPECT_GT(k, prev);
    EXPECT_NE(k % 3, 0);
    EXPECT_EQ(v, k * 2);
    prev = k;
    ++n;
  }
  EXPECT_EQ(n, m.size());
  // 0 to 999 holds 334 multiples of 3, which leaves 666.
  EXPECT_EQ(m.size(), 666u);
}

}  // namespace
