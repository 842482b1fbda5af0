/*
 * Checks the use cases that read and change the player's squad: the size limit, the best unit, and
 * the thin wrappers that set, get and remove units. They work on the cached squad and answer
 * before the call returns, so none of the tests needs Settle(). The helpers turn a promise into a
 * plain value, and the tests compare it with what they work out from the squad themselves.
 */
#include "economy/unit_progression/uc_player_units.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/progression/ds_cache_user_progression.h"
#include "economy/unit_progression/uc_get_best_squad_unit.h"
#include "economy/unit_progression/uc_validate_squad_limit.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

class SquadUseCasesTest : public testing::EconomyFlowFixture {
 protected:
  using Units = std::vector<std::shared_ptr<Unit>>;

  Units SquadList() {
    const Units* squad = nullptr;
    Squad()->GetSquad(squad);
    return *squad;
  }
  // Stays empty when the promise does not succeed. An empty optional equals neither true nor
  // false, so a missing answer fails both of the limit checks.
  std::optional<bool> Validate() {
    std::optional<bool> fits;
    ObjectPool::Get<UC_ValidateSquadLimit>()->ValidateSquadLimit().OnSuccess(
        [&](const bool& ok) { fits = ok; });
    return fits;
  }
  std::shared_ptr<Unit> Best() {
    std::shared_ptr<Unit> best;
    // Kept apart from `best` because null is a proper answer, the one given for an empty squad.
    bool answered = false;
    ObjectPool::Get<UC_GetBestSquadUnit>()->GetBestSquadUnit().OnSuccess(
        [&](const std::shared_ptr<Unit>& unit) {
          best = unit;
          answered = true;
        });
    EXPECT_TRUE(answered);
    return best;
  }
  // Copies of `model` with new instance ids until the squad holds `size` units, or units taken
  // out from the end.
  void ResizeSquad(size_t size, const std::shared_ptr<Unit>& model) {
    int next = 0;
    // The size is read again on each pass, so the loop ends on what the squad really holds and not
    // on a count of the clones made.
    while (SquadList().size() < size) {
      std::shared_ptr<Unit> extra = model->Clone();
      extra->SetInstanceId("EXTRA" + std::to_string(next++));
      // A failed ASSERT leaves only this helper, not the test that called it. The caller's own
      // checks on the limit then report the wrong size.
      ASSERT_TRUE(Squad()->SetUnit(extra).IsSuccess());
    }
    while (SquadList().size() > size) {
      ASSERT_TRUE(Squad()->RemoveUnit(SquadList().back()->instanceId).IsSuccess());
    }
  }
};

TEST_F(SquadUseCasesTest, TheSquadFitsUpToTheLimitOfTheLevelAndNotOneUnitMore) {
  const int32_t level = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->level;
  const auto limit = static_cast<size_t>(FormulasManager::CalculateSquadLimit(level));
  ASSERT_GT(limit, 0u);
  std::shared_ptr<Unit> model = SquadList().front();
  ResizeSquad(limit, model);
  // Exactly at the limit still fits. One unit more, below, is the smallest squad that must be
  // refused.
  EXPECT_EQ(Validate(), true);
  ResizeSquad(limit + 1, model);
  EXPECT_EQ(Validate(), false);
}

TEST_F(SquadUseCasesTest, TheBestUnitIsTheFirstOfTheHighestBasePower) {
  std::shared_ptr<Unit> expected;
  for (const auto& unit : SquadList()) {
    // The strict comparison keeps the earlier unit when powers are equal, which is the order the
    // use case must follow.
    if (!expected || unit->GetBasePower() > expected->GetBasePower()) expected = unit;
  }
  // Compares pointers, so the answer has to be the squad's own object and not a clone of it.
  EXPECT_EQ(Best(), expected);

  // Equal powers: the first in squad order.
  std::shared_ptr<Unit> twin = expected->Clone();
  twin->SetInstanceId("TWIN");
  ASSERT_TRUE(Squad()->SetUnit(twin).IsSuccess());
  // The twin has the same base power but was added later, so it must not take the place of the
  // first.
  EXPECT_EQ(Best(), expected);

  std::vector<std::string> all;
  for (const auto& unit : SquadList()) all.push_back(unit->instanceId);
  ASSERT_TRUE(Squad()->RemoveUnits(all).IsSuccess());
  EXPECT_EQ(Best(), nullptr);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(SquadUseCasesTest, TheWrappersChangeTheSquadOrFailWithItsError) {
  const size_t before = SquadList().size();
  // Cloned first, so that the new instance id does not rename the unit already in the squad.
  std::shared_ptr<Unit> granted = SquadUnit("INST0000")->Clone();
  granted->SetInstanceId("GRANTED");
  std::shared_ptr<ISetPlayerUnit> set = ObjectPool::Get<UC_SetPlayerUnit>();
  bool added = false;
  set->SetUnit(granted).OnSuccess([&] { added = true; });
  EXPECT_TRUE(added);
  std::shared_ptr<Unit> read;
  ObjectPool::Get<UC_GetPlayerUnits>()->GetUnit("GRANTED").OnSuccess(
      [&](const std::shared_ptr<Unit>& unit) { read = unit; });
  ASSERT_NE(read, nullptr);
  std::optional<int> size;
  ObjectPool::Get<UC_GetPlayerUnits>()->GetSquadSize().OnSuccess([&](const int& n) { size = n; });
  // Comparing the optional itself also fails when no size was delivered.
  EXPECT_EQ(size, static_cast<int>(before + 1));

  std::optional<ZqError> failed;
  ObjectPool::Get<UC_RemovePlayerUnit>()
      ->RemoveUnits({"NOT_MINE"})
      .OnSuccess([] { ADD_FAILURE() << "removed a unit the player does not own"; })
      .OnFail([&](const ZqError& e) { failed = e; });
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->errorCode, ZqErrorCode::UnitDoesNotExistOnDictionary);
  EXPECT_EQ(SquadList().size(), before + 1);

  // Emptied, so that the check below cannot pass on the error of the previous call.
  failed.reset();
  ObjectPool::Get<UC_GetPlayerUnits>()
      ->GetUnitsList({"GRANTED", "NOT_MINE"})
      .OnFail([&](const ZqError& e) { failed = e; });
  EXPECT_TRUE(failed.has_value());

  bool removed = false;
  ObjectPool::Get<UC_RemovePlayerUnit>()->RemoveUnit("GRANTED").OnSuccess([&] { removed = true; });
  EXPECT_TRUE(removed);
  EXPECT_EQ(SquadList().size(), before);
}

}  // namespace
}  // namespace zq
