/*
 * Sends analytics events through the embedded server and reads the player's log back from the
 * backend's store. Requests go in as a client would make them, while the checks use StoredEvents
 * and the raw data under kEventsKey, so they see what was kept and not only what was answered. The
 * tests cover the order of the log, refused requests, the limit on its length, the pages written
 * per event and a log still held as one text. Each test needs the server started in SetUp before
 * its first call.
 */
#include "server/analytics/analytics_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class AnalyticsFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override { Start(); }

  // Looks the player up by custom id. Without such a player the test is marked failed and goes on
  // with an empty id, as reading the empty optional would be undefined.
  std::string PlayerId() {
    auto player = backend_->Store().FindByIdentity("CustomId", "server-tester");
    EXPECT_TRUE(player.has_value());
    return player ? player->id : std::string();
  }

  Server::EErrorCodes Send(Json args) {
    return Read<Server::ServerResponse>(Call("SendAnalyticsEvent", std::move(args))).errorCode;
  }

  // The version fields every request here carries, plus the event. Without values `data` is an
  // empty object and not null.
  static Json Event(const std::string& name, Json data = Json::object()) {
    Json args = Version();
    args["eventName"] = name;
    args["data"] = std::move(data);
    return args;
  }
};

TEST_F(AnalyticsFunctionsTest, AcceptedEventsAreKeptInThePlayersStoreInOrder) {
  EXPECT_EQ(Send(Event("banner_action", {{"BannerId", "starter"}})), Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(Send(Event("player_album_section")), Server::EErrorCodes::SUCCESS);

  auto stored = AnalyticsFunctions::StoredEvents(*backend_, PlayerId());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].eventName, "banner_action");
  EXPECT_EQ(stored[0].data, (std::map<std::string, std::string>{{"BannerId", "starter"}}));
  EXPECT_EQ(stored[1].eventName, "player_album_section");
  EXPECT_TRUE(stored[1].data.empty());
}

TEST_F(AnalyticsFunctionsTest, RefusalsChangeNothing) {
  struct Case {
    const char* why;
    Json args;
    Server::EErrorCodes code;
  };
  Json notText = Event("banner_action");
  // A number is refused and not turned into the text "3".
  notText["data"] = Json{{"BannerId", 3}};
  const std::vector<Case> cases{
      {"no name", Event(""), Server::EErrorCodes::INVALID_INPUT},
      {"values that are not text", notText, Server::EErrorCodes::INVALID_INPUT},
      {"not an object", Json::array(), Server::EErrorCodes::INVALID_INPUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Send(c.args), c.code);
  }
  // Checked after all three refusals, so one event kept by mistake from any of them would show.
  EXPECT_TRUE(AnalyticsFunctions::StoredEvents(*backend_, PlayerId()).empty());

  // A log that cannot be read is refused and left as it is.
  ASSERT_TRUE(backend_->Store().WriteData(PlayerId(), AnalyticsFunctions::kEventsKey, "{oops"));
  // The request itself is good here; the code blames the stored data and not the input.
  EXPECT_EQ(Send(Event("banner_action")), Server::EErrorCodes::INVALID_PLAYER_DATA);
  std::string stored;
  backend_->Store().ReadData(PlayerId(), AnalyticsFunctions::kEventsKey, stored);
  EXPECT_EQ(stored, "{oops");
}

TEST_F(AnalyticsFunctionsTest, TheLogKeepsTheLatestEvents) {
  // Three more than the log holds: e0, e1 and e2 are dropped, and e3 becomes the oldest.
  for (size_t i = 0; i < AnalyticsFunctions::kMaxEvents + 3; ++i) {
    ASSERT_EQ(Send(Event("e" + std::to_string(i))), Server::EErrorCodes::SUCCESS);
  }
  auto stored = AnalyticsFunctions::StoredEvents(*backend_, PlayerId());
  ASSERT_EQ(stored.size(), AnalyticsFunctions::kMaxEvents);
  EXPECT_EQ(stored.front().eventName, "e3");
  EXPECT_EQ(stored.back().eventName, "e" + std::to_string(AnalyticsFunctions::kMaxEvents + 2));
}

TEST_F(AnalyticsFunctionsTest, AnEventCostsTheSameWhateverTheLogHolds) {
  // Events as the client sends them, with a few values each.
  Json data = {{"ScreenName", "HomeScreen"}, {"Source", "start-up"}, {"Session", "12"}};
  // The cost of a run of events, as the growth of the store's running count of written pages.
  auto pagesFor = [&](int events) {
    const int64_t before = backend_->Store().PagesWritten();
    for (int i = 0; i < events; ++i) {
      EXPECT_EQ(Send(Event("screen_view", data)), Server::EErrorCodes::SUCCESS);
    }
    return backend_->Store().PagesWritten() - before;
  };
  const int64_t first = pagesFor(10);
  // As many events as the log can hold, on top of the ten before, so it is surely full when the
  // next ten are measured.
  pagesFor(static_cast<int>(AnalyticsFunctions::kMaxEvents));
  const int64_t full = pagesFor(10);  // each one also drops the oldest
  RecordProperty("pages_of_10_events_on_a_new_log", static_cast<int>(first));
  RecordProperty("pages_of_10_events_on_a_full_log", static_cast<int>(full));
  // With a count stuck at 0 the comparison below would read 0 <= 0 and prove nothing.
  ASSERT_GT(first, 0);
  // A log rewritten whole at each event costs more than ten times as much once it is full.
  EXPECT_LE(full, 3 * first) << "10 events cost " << first << " pages on a new log, " << full
                             << " on a full one";
  EXPECT_EQ(AnalyticsFunctions::StoredEvents(*backend_, PlayerId()).size(),
            AnalyticsFunctions::kMaxEvents);
}

TEST_F(AnalyticsFunctionsTest, ALogKeptAsOneTextMovesIntoTheRows) {
  ASSERT_TRUE(backend_->Store().WriteData(
      PlayerId(), AnalyticsFunctions::kEventsKey,
      R"([{"eventName":"old_1","data":{"k":"v"}},{"eventName":"old_2","data":{}}])"));
  // One ordinary event is enough to move the old log; its entries must come before the new one.
  EXPECT_EQ(Send(Event("new_1")), Server::EErrorCodes::SUCCESS);

  auto stored = AnalyticsFunctions::StoredEvents(*backend_, PlayerId());
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].eventName, "old_1");
  EXPECT_EQ(stored[0].data, (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(stored[1].eventName, "old_2");
  EXPECT_EQ(stored[2].eventName, "new_1");
  std::string left;
  // The old text is gone once moved, so its events cannot be taken over a second time.
  EXPECT_EQ(backend_->Store().ReadData(PlayerId(), AnalyticsFunctions::kEventsKey, left),
            sdk::backend::LocalPlayerStore::DataOutcome::Absent);
}

}  // namespace
}  // namespace zq
