/*
 * Moves objects to the front or back of their siblings and reads the resulting order back as a
 * string of names, checking that the others keep their relative order and that a move to the place
 * already held changes nothing.
 */
#include "platform/engine/sibling_order.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/test_engine.h"

namespace engine {
namespace {

// Joins the children's names in index order, so one-letter names show the whole order at once.
std::string Names(const GameObject& parent) {
  std::string names;
  for (size_t i = 0; i < parent.ChildCount(); ++i) names += parent.Child(i)->Name();
  return names;
}

TEST(SiblingOrderTest, AnObjectMovesFirstAndTheOthersKeepTheirOrder) {
  TestEngine engine;
  GameObject* list = engine.CreateGameObject("List");
  for (const char* name : {"A", "B", "C", "D"}) engine.CreateGameObject(name, list);
  // Child(2) of ABCD is C, which gives CABD. Indices refer to the order left by the previous move.
  SetAsFirstSibling(*list->Child(2));
  EXPECT_EQ(Names(*list), "CABD");
  SetAsFirstSibling(*list->Child(0));  // already first
  EXPECT_EQ(Names(*list), "CABD");
  SetAsFirstSibling(*list->Child(3));
  EXPECT_EQ(Names(*list), "DCAB");
  EXPECT_EQ(list->Child(0)->SiblingIndex(), 0);

  // A scene root moves among the roots.
  GameObject* other = engine.CreateGameObject("Other");
  SetAsFirstSibling(*other);
  EXPECT_EQ(other->SiblingIndex(), 0);
  EXPECT_EQ(list->SiblingIndex(), 1);
}

TEST(SiblingOrderTest, AnObjectMovesLastAndTheOthersKeepTheirOrder) {
  TestEngine engine;
  GameObject* list = engine.CreateGameObject("List");
  for (const char* name : {"A", "B", "C", "D"}) engine.CreateGameObject(name, list);
  SetAsLastSibling(*list->Child(1));
  EXPECT_EQ(Names(*list), "ACDB");
  SetAsLastSibling(*list->Child(3));  // already last
  EXPECT_EQ(Names(*list), "ACDB");
  // Child(0) of ACDB is A, which gives CDBA.
  SetAsLastSibling(*list->Child(0));
  EXPECT_EQ(Names(*list), "CDBA");
  EXPECT_EQ(list->Child(3)->SiblingIndex(), 3);
}

}  // namespace
}  // namespace engine
