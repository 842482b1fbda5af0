/*
 * Checks how the tours and leagues caches keep, replace and forget their data. Tours are reached
 * through a pooled R_Tours and caches held by the locator, so clearing the locator stands for a
 * restart and empties them. Leagues are tested on a cache the test creates and hands to R_Leagues,
 * so it survives the same clearing. The repository calls answer at once, which lets results be
 * read on the next line without running the engine.
 */
#include "backend/competitions/r_tours.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class CompetitionsCachesTest : public ::testing::Test {
 protected:
  // Pool and locator are static stores, so anything left in them would be visible to the next
  // test.
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }
  // Returns the shared array itself, not a copy, so callers can compare pointers. It relies on the
  // success callback running inside OnSuccess; if the read failed, the result would be null.
  static std::shared_ptr<std::vector<Server::TourFullId>> ReadStages() {
    std::shared_ptr<std::vector<Server::TourFullId>> stages;
    ObjectPool::Get<R_Tours>()->GetToursState().OnSuccess(
        [&](const std::shared_ptr<std::vector<Server::TourFullId>>& s) { stages = s; });
    return stages;
  }
  engine::TestEngine engine_;
};

TEST_F(CompetitionsCachesTest, ToursStateIsKeptUntilAStateReplacesItAndANullStateLosesNothing) {
  // Before any state: an empty array, and the same one on the next read.
  auto first = ReadStages();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->empty());
  // Pointer equality: the empty array is created once and kept, not built anew for each read.
  EXPECT_EQ(ReadStages(), first);

  Server::ToursState played;
  played.playedStages.push_back(Server::TourFullId{});
  played.playedStages.back().id = "tour_a";
  played.playedStages.back().stage = 3;
  struct Step {
    const char* name;
    const Server::ToursState* state;
    bool succeeds;
  };
  // Order matters: the null step has to follow the good one, because it must find tour_a still
  // stored after its own failure.
  const std::vector<Step> steps = {
      {"a state with one stage", &played, true},
      {"no state", nullptr, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    bool fulfilled = false;
    ZqError failed;
    ObjectPool::Get<R_Tours>()
        ->SetToursState(s.state)
        .OnSuccess([&] { fulfilled = true; })
        .OnFail([&](const ZqError& e) { failed = e; });
    EXPECT_EQ(fulfilled, s.succeeds);
    if (!s.succeeds) {
      EXPECT_EQ(failed.errorCode, ZqErrorCode::Unknown);
      EXPECT_EQ(failed.errorDetails, "Tour States are null!");
    }
    auto stages = ReadStages();
    // Checked after both steps: the first stores the stage, and the second fails with its error
    // text but leaves that stage in place.
    ASSERT_EQ(stages->size(), 1u);
    EXPECT_EQ((*stages)[0].id, "tour_a");
    EXPECT_EQ((*stages)[0].stage, 3);
  }

  // Tours replace; a restart forgets both tours and stages.
  ObjectPool::Get<R_Tours>()->SetTours(std::vector<Server::Tour>(2));
  ObjectPool::Get<R_Tours>()->SetTours(std::vector<Server::Tour>(1));
  size_t tours = 0;
  ObjectPool::Get<R_Tours>()->GetTours().OnSuccess(
      [&](const std::vector<Server::Tour>& t) { tours = t.size(); });
  // Two tours and then one give 1; appending would give 3.
  EXPECT_EQ(tours, 1u);
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->SetLastPlayedTour("tour_a");
  // The pool is not cleared here, so the reads below also show that R_Tours finds the new caches
  // and holds on to none of the old ones.
  UniqueInstanceLocator::ClearAll();
  EXPECT_TRUE(UniqueInstanceLocator::GetClass<DS_Cache_Title_Tour>()->ongoingTours.empty());
  EXPECT_TRUE(ReadStages()->empty());
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->GetLastPlayedTour(), "");
}

Server::LeagueData League(const std::string& id) {
  Server::LeagueData data;
  data.LeagueConfiguration.id = id;
  return data;
}

TEST_F(CompetitionsCachesTest, LeaguesAreFoundByIdInOrderAndAnUnknownIdIsAProgrammingError) {
  auto cache = std::make_shared<DS_Cache_Leagues>();
  R_Leagues leagues(cache);
  // The second argument is the first-time pop-up flag, which the next line reads back.
  leagues.SetLeaguesData({League("bronze"), League("silver"), League("gold")}, true);
  EXPECT_TRUE(leagues.ShowFirstTimePopUp());

  // Replacing an entity keeps its place.
  auto replacement = std::make_shared<LeagueEntity>(League("silver"));
  leagues.UpdateLeagueEntity(replacement);
  auto held = leagues.GetLeagues();
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(held[0]->LeagueId(), "bronze");
  // Compares pointers, not ids: the old entity also had the id "silver", so an id check could not
  // tell whether it was replaced.
  EXPECT_EQ(held[1], replacement);
  EXPECT_EQ(held[2]->LeagueId(), "gold");
  EXPECT_EQ(leagues.GetLeagueEntity("silver"), replacement);
  // The list handed out is a copy: changing it leaves the cache.
  held.clear();
  EXPECT_EQ(leagues.GetLeagues().size(), 3u);

  // Each call names a league that is not held and must throw std::invalid_argument with exactly
  // this text. The update row goes to the cache directly and gets a longer message, with the plain
  // one at its end.
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"get", [&] { leagues.GetLeagueEntity("iron"); }, "League with id: iron not found!"},
      {"finish", [&] { leagues.FinishLeague("iron"); }, "League with id: iron not found!"},
      {"update", [&] { cache->UpdateLeagueEntity(std::make_shared<LeagueEntity>(League("iron"))); },
       "Coudn't update given league! League with id: iron not found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Returning normally is recorded as a failure; an exception of another type is not caught
      // here and fails the test as well.
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
    // A rejected call must leave the list whole, so the count is checked after each one.
    EXPECT_EQ(leagues.GetLeagues().size(), 3u);
  }

  // The league cache outlives a restart: the previous load stays until the next one.
  UniqueInstanceLocator::ClearAll();
  EXPECT_EQ(leagues.GetLeagues().size(), 3u);
  EXPECT_TRUE(leagues.ShowFirstTimePopUp());
  leagues.SetShowFirstTimePopUp(false);
  // Read from the cache itself, which shows that the setter writes to the shared cache and not to
  // a copy in R_Leagues.
  EXPECT_FALSE(cache->ShowFirstTimePopUp);
  leagues.FinishLeague("bronze");
  // Finishing a league removes it: bronze goes, silver moves to the front, and two of the three
  // remain.
  EXPECT_EQ(leagues.GetLeagues().front()->LeagueId(), "silver");
  EXPECT_EQ(leagues.GetLeagues().size(), 2u);
}

}  // namespace
}  // namespace zq
