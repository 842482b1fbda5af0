// The grid geometry has one definition: the frame's global values and the balancing header that
// used to declare it apart can be included together and name the same types.
#include <gtest/gtest.h>

#include <type_traits>

#include "frame/global/global_values.h"
#include "match/engine/balancing/global_values_formation.h"

namespace zq {
namespace {

TEST(GlobalValuesHeadersTest, BothHeadersNameTheOneFormation) {
  static_assert(std::is_same_v<ERowAreas, GlobalValues::Formation::ERowAreas>);
  static_assert(std::is_same_v<EFieldAreas, GlobalValues::Formation::EFieldAreas>);
  static_assert(GlobalValues::Formation::FORMATION_SIZE == 24);
  EXPECT_EQ(GlobalValues::Formation::GetRowByPosition(13), ERowAreas::MIDFIELD);
  EXPECT_EQ(GlobalValues::Settings::ServerEnvironment(), EServerEnvironment::Pro);
}

}  // namespace
}  // namespace zq
