/*
 * Runs the tour use cases against the fixture's server with the clock set to a moment when some of
 * the title's tours are open. A refresh or a restart goes to the server and needs Settle() before
 * its result can be read, while looking up a tour or the played stages is answered at once from
 * the caches. Expected values are worked out from the server's own state and compared with what
 * the caches hold afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "economy/tours/uc_get_tour.h"
#include "economy/tours/uc_get_tours_state.h"
#include "economy/tours/uc_restart_tour_encounter.h"
#include "economy/tours/uc_update_available_tours_from_server.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

// While the shipped title's spring tour runs (it starts on 2026-01-01 for 14 days).
constexpr int64_t kDuringTours = 1767300000000;

class ToursUseCasesTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    // Set before the base set-up, so that whatever it loads is already judged at this time.
    nowMillis_ = kDuringTours;
    EconomyFlowFixture::SetUp();
  }
  // Returns a reference into the cache, which lets a test empty it as well as read it.
  std::vector<Server::Tour>& CachedTours() {
    return UniqueInstanceLocator::GetClass<DS_Cache_Title_Tour>()->ongoingTours;
  }
  // The title's tours open at `now`: started and not ended.
  std::vector<std::string> OpenAt(int64_t now) {
    std::vector<std::string> ids;
    for (const Server::Tour& tour : ServerState().titleData.tours) {
      // Start times are in milliseconds and durations in seconds, hence the factor of 1000: 14
      // days are 1,209,600 s, or 1,209,600,000 ms. The end is exclusive, so a tour that ends
      // exactly at `now` is no longer open.
      if (tour.startTime <= now && now < tour.startTime + tour.durationInSeconds * 1000) {
        ids.push_back(tour.id);
      }
    }
    return ids;
  }
  std::vector<std::string> CachedIds() {
    std::vector<std::string> ids;
    for (const Server::Tour& tour : CachedTours()) ids.push_back(tour.id);
    return ids;
  }
  std::vector<Server::TourFullId> CachedStages() {
    // Dereferences the cached pointer, so it may be called only while the cache holds a list. The
    // refresh test sets that pointer to null and calls this after the refresh has filled it again.
    return *UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->GetToursState();
  }
};

TEST_F(ToursUseCasesTest, ARefreshStoresTheToursOnOfferAndThePlayedStagesOnce) {
  // The title's tours open now; the next coin tour has not started yet.
  const std::vector<std::string> offered = OpenAt(kDuringTours);
  ASSERT_FALSE(offered.empty());
  // At least one tour must be closed now, or a refresh that stored the whole title would pass too.
  ASSERT_LT(offered.size(), ServerState().titleData.tours.size());
  // Both caches are emptied first, so what is found later came from the refresh and not from the
  // set-up.
  CachedTours().clear();
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->toursState = nullptr;

  int fulfilled = 0;
  ObjectPool::Get<UC_UpdateAvailableToursFromServer>()->UpdateAvailableToursFromServer().OnSuccess(
      [&] { ++fulfilled; });
  Settle();
  EXPECT_EQ(fulfilled, 1);
  // Compares whole vectors, so the tours must also keep the order they have in the title.
  EXPECT_EQ(CachedIds(), offered);
  EXPECT_EQ(CachedStages().size(), ServerState().toursState.playedStages.size());
  EXPECT_FALSE(CachedStages().empty());

  // Once those tours are over the refresh stores the ones open then (the long world tour), and
  // still fulfils.
  nowMillis_ = kDuringTours + 60LL * 24 * 3600 * 1000;
  // The clock has moved on by 60 days, or 5,184,000,000 ms. That is too large for 32 bits, which
  // is why the product begins with a 64-bit constant.
  ObjectPool::Get<UC_UpdateAvailableToursFromServer>()->UpdateAvailableToursFromServer().OnSuccess(
      [&] { ++fulfilled; });
  Settle();
  EXPECT_EQ(fulfilled, 2);
  EXPECT_EQ(CachedIds(), OpenAt(nowMillis_));
  // The literal id backs up the check above, which would miss a mistake shared by OpenAt() and the
  // use case.
  EXPECT_EQ(CachedIds(), std::vector<std::string>{"tour_world"});
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(ToursUseCasesTest, GetTourFindsATourByIdAndFailsForAnUnknownOne) {
  ASSERT_FALSE(CachedTours().empty());
  // The last tour is asked for, so when several are cached a lookup that just returned the first
  // would fail.
  const std::string known = CachedTours().back().id;
  std::optional<Server::Tour> found;
  ObjectPool::Get<UC_GetTour>()->GetTour(known).OnSuccess(
      [&](const Server::Tour& tour) { found = tour; });
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->id, known);

  std::optional<ZqError> failed;
  bool fulfilled = false;
  ObjectPool::Get<UC_GetTour>()
      ->GetTour("no_such_tour")
      .OnSuccess([&](const Server::Tour&) { fulfilled = true; })
      .OnFail([&](const ZqError& e) { failed = e; });
  EXPECT_FALSE(fulfilled);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->errorCode, ZqErrorCode::KeyNotFound);
  // The details must name the id that was asked for, so a log entry shows which tour was missing.
  EXPECT_NE(failed->errorDetails.find("no_such_tour"), std::string::npos);
}

TEST_F(ToursUseCasesTest, RestartingAnEncounterStoresTheServersStagesOrFailsWithTheCallError) {
  // The world tour's beginner encounter has its last stage played: it may start again.
  const auto world = std::find_if(CachedTours().begin(), CachedTours().end(),
                                  [](const Server::Tour& t) { return t.id == "tour_world"; });
  ASSERT_NE(world, CachedTours().end());
  // A copy, because the iterator would dangle if the restart replaced the cached tours.
  const Server::Tour tour = *world;
  const Server::ETourDifficulty difficulty = Server::ETourDifficulty::BEGINNER;
  std::optional<Server::RestarTourResult> restarted;
  ObjectPool::Get<UC_RestartTourEncounter>()
      ->RestartEncounter(tour.id, difficulty)
      .OnSuccess([&](const Server::RestarTourResult& r) { restarted = r; });
  Settle();
  ASSERT_TRUE(restarted.has_value());
  // Only stages with both this tour's id and this difficulty must be gone. Stages of other tours,
  // or of this one at another difficulty, may stay.
  for (const Server::TourFullId& stage : CachedStages()) {
    EXPECT_FALSE(stage.id == tour.id && stage.difficulty == difficulty) << stage.stage;
  }
  EXPECT_EQ(CachedStages().size(), restarted->tourState.playedStages.size());
  std::shared_ptr<std::vector<Server::TourFullId>> stages;
  ObjectPool::Get<UC_GetToursState>()->GetToursState().OnSuccess(
      [&](const std::shared_ptr<std::vector<Server::TourFullId>>& s) { stages = s; });
  ASSERT_NE(stages, nullptr);
  // The use case that reads the stages must see the same list the restart has just stored.
  EXPECT_EQ(stages->size(), restarted->tourState.playedStages.size());

  std::optional<ZqError> failed;
  ObjectPool::Get<UC_RestartTourEncounter>()
      ->RestartEncounter("no_such_tour", difficulty)
      .OnFail([&](const ZqError& e) { failed = e; });
  Settle();
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->errorCode, ZqErrorCode::ExecuteCloudScriptError);
  EXPECT_EQ(failed->serverError, Server::EErrorCodes::UNKNOWN);
  // The failed restart was reported through OnFail alone and did not also reach the fatal error
  // handler.
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
