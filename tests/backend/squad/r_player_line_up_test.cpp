// R_PlayerLineUp's write-through gates and its synchronous league and active line-up doors, on
// the embedded backend with a counting stand-in for SetPlayerLineUp.
#include "backend/squad/r_player_line_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using sdk::backend::CloudScriptContext;
using sdk::backend::CloudScriptOutcome;
using sdk::backend::Json;

// The formation opens slot 0 alone, which the goalkeeper fills. The unit name serves as the
// instance id, so it is what a sent line-up carries and what tells two line-ups apart.
std::shared_ptr<LineUp> OneUnitLineUp(int id, const std::string& unit) {
  using namespace zq::testing;
  return std::make_shared<LineUp>(
      id, MakeFormation("only0", Mask({0})),
      Slots({{0, MakeUnit(unit, "c" + unit, EUnitType::GOALKEEPER, 10, 10, 10)}}));
}

// Both kinds of league have a configuration; only the id in the state marks the player as
// enrolled. An empty state id means not joined.
Server::LeagueData League(const std::string& id, bool enrolled) {
  Server::LeagueData data;
  data.LeagueConfiguration.id = id;
  if (enrolled) data.LeagueState.id = id;
  return data;
}

// Two normal line-ups (the second active) and the line-ups of a league the player joined and of
// one the player did not.
class PlayerLineUpTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    LogInForTest();
    // Keeps the arguments of each call, so a test can check what was sent as well as how often.
    backend_->RegisterFunction("SetPlayerLineUp", [this](const CloudScriptContext& c) {
      sent_.push_back(c.args);
      return CloudScriptOutcome::Ok(Json{{"errorCode", 0}});
    });
    auto leagues = std::make_shared<DS_Cache_Leagues>();
    leagues_ = std::make_shared<R_Leagues>(leagues);
    leagues_->SetLeaguesData({League("joined", true), League("open", false)}, false);
    // The line-up repository has to find the leagues through the project container, so the
    // instance is bound there. The fixture keeps its own pointer to the same object, which lets a
    // test change the enrolment later.
    Containers::Project()->Bind<IR_Leagues>().FromInstance(
        std::static_pointer_cast<IR_Leagues>(leagues_));
    // Ids 0 and 1 are the normal line-ups, with 1 active; 2 and 3 belong to the leagues. The ids
    // do not overlap, so a mix-up between the two stores would show.
    Cache()->Setup({OneUnitLineUp(0, "A"), OneUnitLineUp(1, "B")}, 1,
                   {std::make_shared<LeagueLineUp>(LeagueLineUp{"joined", OneUnitLineUp(2, "C")}),
                    std::make_shared<LeagueLineUp>(LeagueLineUp{"open", OneUnitLineUp(3, "D")})});
  }
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    BackendFixture::TearDown();
  }

  static std::shared_ptr<DS_Cache_PlayerLineUp> Cache() {
    return UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
  }

  std::vector<Json> sent_;
  std::shared_ptr<R_Leagues> leagues_;
};

TEST_F(PlayerLineUpTest, AnEditIsCachedAlwaysAndSentOnlyOutsideAMatchAndForAJoinedLeague) {
  struct Case {
    const char* name;
    int id;
    const char* leagueId;
    bool playingMatch;
    bool sent;
  };
  const Case cases[] = {
      {"normal line-up at home", 0, "", false, true},
      {"normal line-up during a match", 0, "", true, false},
      {"joined league at home", 2, "joined", false, true},
      {"joined league during a match", 2, "joined", true, false},
      {"league not joined", 3, "open", false, false},
  };
  // A match in progress stops the sending for both kinds of line-up, and a league that was not
  // joined stops it even at home. The edit reaches the cache in every row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(c.playingMatch);
    // The unit is named after the row, so neither the cached line-up nor the sent ids can be
    // mistaken for those of an earlier row.
    auto edited = OneUnitLineUp(c.id, std::string("E") + c.name);
    bool fulfilled = false;
    ObjectPool::Get<R_PlayerLineUp>()
        ->UpdateLineUp(c.id, edited, c.leagueId, [](const ZqError& e) { FAIL() << e.ToString(); })
        .OnSuccess([&] { fulfilled = true; });
    // Checked before the engine runs: the promise reports the cached edit and does not wait for
    // the backend's reply.
    EXPECT_TRUE(fulfilled);
    // Needed by the rows that expect silence as well, since a call that should not have been made
    // would arrive only now.
    engine_.RunFor(0.5);
    std::shared_ptr<LineUp> cached;
    // Normal line-ups are found by id and league line-ups by the league's id, so the row's league
    // decides which store to read.
    if (*c.leagueId == '\0') {
      Cache()->GetLineUp(c.id, cached);
    } else {
      cached = Cache()->GetLeagueLineUp(c.leagueId);
    }
    EXPECT_EQ(cached, edited);
    ASSERT_EQ(sent_.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      // The fallbacks -1 and "?" match no row, so a missing field fails the check. A normal
      // line-up must therefore send its league id too, as an empty string.
      EXPECT_EQ(sent_[0].value("LineUpIndex", -1), c.id);
      EXPECT_EQ(sent_[0].value("LeagueId", std::string("?")), c.leagueId);
      EXPECT_EQ(sent_[0]["UnitsInstanceId"][0], edited->GetInstanceIds()[0]);
    }
  }
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(false);
}

TEST_F(PlayerLineUpTest, ALeagueThePlayerLeftStopsTheWriteThrough) {
  // Enrolled no longer: the league entity's state lost its id.
  leagues_->SetLeaguesData({League("joined", false)}, false);
  // Line-up 2 is the one that was sent while the league was joined; only the enrolment differs
  // here. A null failure handler is accepted because nothing is sent.
  ObjectPool::Get<R_PlayerLineUp>()->UpdateLineUp(2, OneUnitLineUp(2, "X"), "joined", nullptr);
  engine_.RunFor(0.5);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PlayerLineUpTest, SynchronousDoorsReadAndChangeTheCache) {
  auto active = ObjectPool::Get<R_PlayerLineUp>()->GetActiveLineUp();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->id(), 1);
  // Empty until the callback runs, which separates a callback that never came from one that gave
  // wrong values.
  std::optional<std::pair<size_t, int>> listAndIndex;
  ObjectPool::Get<R_PlayerLineUp>()->GetAllLineUpsAndActiveIndex().OnSuccess(
      [&](const R_PlayerLineUp::LineUps& list, const int& index) {
        listAndIndex = {list.size(), index};
      });
  ASSERT_TRUE(listAndIndex);
  // Two line-ups, not four: the league line-ups are left out of this list and have their own.
  EXPECT_EQ(*listAndIndex, (std::pair<size_t, int>{2u, 1}));

  EXPECT_EQ(ObjectPool::Get<R_PlayerLineUp>()->GetAllLeagueLineUps().size(), 2u);
  // Set twice for a new league, then removed: no entry in the list nor by id.
  ObjectPool::Get<R_PlayerLineUp>()->SetLeagueLineUp("new", OneUnitLineUp(4, "F"));
  auto second = OneUnitLineUp(4, "G");
  ObjectPool::Get<R_PlayerLineUp>()->SetLeagueLineUp("new", second);
  EXPECT_EQ(ObjectPool::Get<R_PlayerLineUp>()->GetLeagueLineUp("new"), second);
  // Two from the fixture plus one. The second set replaced the first under the same id instead of
  // adding a fourth.
  EXPECT_EQ(ObjectPool::Get<R_PlayerLineUp>()->GetAllLeagueLineUps().size(), 3u);
  ObjectPool::Get<R_PlayerLineUp>()->RemoveLeagueLineUp("new");
  EXPECT_EQ(ObjectPool::Get<R_PlayerLineUp>()->GetLeagueLineUp("new"), nullptr);
  EXPECT_EQ(ObjectPool::Get<R_PlayerLineUp>()->GetAllLeagueLineUps().size(), 2u);
  ObjectPool::Get<R_PlayerLineUp>()->RemoveLeagueLineUp("never held");  // changes nothing
  EXPECT_EQ(ObjectPool::Get<R_PlayerLineUp>()->GetAllLeagueLineUps().size(), 2u);
}

// Stored line-ups read at start-up that a client could not show as they are: each still becomes
// a line-up, with a log line for what was left out or replaced.
TEST(PlayerLineUpReadTest, ABrokenStoredLineUpIsRepairedWithALogLine) {
  using namespace zq::testing;
  // This test has no fixture, so it installs the log backend and the squad itself and has to undo
  // both at its end.
  std::vector<std::string> logged;
  LoggerUtil::Backend backend;
  backend.write = [&](ELogUtilType, const std::string& line, const void*) {
    logged.push_back(line);
  };
  // The shipped settings turn the log on.
  backend.loadResource = [](std::string_view path) -> std::optional<std::string> {
    // Only the logger's own settings are served, read from the source tree; other paths are
    // answered as absent.
    if (path != "Settings/LoggerSettings") return std::nullopt;
    std::ifstream in(std::string(ZQ_SOURCE_DIR) +
                     "/content/resources/Settings/LoggerSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  LoggerUtil::SetBackend(backend);
  std::vector<std::shared_ptr<Unit>> squad = {
      MakeUnit("K", "k", EUnitType::GOALKEEPER, 10, 10, 10),
      MakeUnit("M", "m", EUnitType::MIDFIELDER, 10, 10, 10)};
  // A stored line-up names its units and formation by id, so the squad and the formations must be
  // in their caches before it is read.
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->Setup(&squad);
  // Opens slots 0, 7 and 8, the positions the rows below fill. It is the only formation held, so
  // it is also the one that replaces an unknown id.
  auto formation = MakeFormation("F", Mask({0, 7, 8}));
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->SetFormations({formation});
  struct Case {
    const char* name;
    std::string formation;
    std::vector<std::string> units;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"a unit twice",
       formation->instanceId,
       {"K", "", "", "", "", "", "", "M", "M"},
       "named twice"},
      {"a unit the squad lacks",
       formation->instanceId,
       {"K", "", "", "", "", "", "", "GHOST", "M"},
       "not in the squad"},
      {"a formation not in the list", "NOPE", {"K", "", "", "", "", "", "", "M"}, "is unknown"},
  };
  // K in slot 0 is valid in each row. The first row names M in slots 7 and 8 and keeps it once;
  // the second drops GHOST from slot 7 and keeps M in slot 8; the third keeps both units and
  // replaces the formation. All three therefore end with K and M.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    Server::PlayerDataLineUps stored;
    Server::LineUp record;
    record.Formation = c.formation;
    record.Units = c.units;
    // The rows list only the leading slots; the rest are filled up to 24 with empty ids, which
    // stand for empty slots.
    record.Units.resize(24);
    stored.LineUps = {record};
    stored.ActiveIndex = 0;
    // Empties the cache, so a line-up found at 0 afterwards was made from this row's record.
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->Setup({}, 0, {});
    // (Read at once: the cache holds the line-ups when the call returns.)
    ObjectPool::Get<R_PlayerLineUp>()->Setup(stored);
    std::shared_ptr<LineUp> lineUp;
    ASSERT_TRUE(
        UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->GetLineUp(0, lineUp).IsSuccess());
    ASSERT_TRUE(lineUp);
    EXPECT_EQ(lineUp->formation(), formation);
    std::vector<std::string> ids;
    for (const auto& unit : lineUp->GetUnits()) {
      // Slots without a unit are null and have to be skipped.
      if (unit) ids.push_back(unit->instanceId);
    }
    // Sorting makes the comparison independent of the slots, since M may sit in slot 7 or 8.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"K", "M"}));
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& l) {
      return l.find(c.line) != std::string::npos;
    }));
  }
  // The backend's writer refers to the local list of lines, so it has to be removed before the
  // test returns.
  LoggerUtil::SetBackend({});
  LoggerUtil::ResetForTesting();
  UniqueInstanceLocator::ClearAll();
  ObjectPool::Clear();
}

}  // namespace
}  // namespace zq
