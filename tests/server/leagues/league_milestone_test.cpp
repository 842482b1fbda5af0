// A league match that completes a milestone hands the player the milestone's rewards: its
// currencies and its cards, each card a new unit of the player's squad.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/match_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;

// Plays one league match through the server's own calls and compares the player's state before and
// after it. The title is edited first, then the server is started and a snapshot taken;
// DefineMatchOpponents, StartMatch and EndMatch follow in that order, the last needing the match
// id and unit ids that StartMatch answered. A second snapshot shows what was credited. The
// constant below serves as the test's current time.
constexpr int64_t kDuringLeague = 1767300000000;

class LeagueMilestoneTest : public testing::ServerFixture {
 protected:
  // Start is left to the test, because the title has to be edited before the server reads it.
  void SetUp() override { nowMillis_ = kDuringLeague; }

  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  }
  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c.Value;
    }
    // A missing currency reads as -1, which keeps it apart from a balance of zero.
    return -1;
  }
  static size_t Copies(const Server::GetInitialDataResponse& state, const std::string& itemId) {
    return static_cast<size_t>(
        std::count_if(state.inventory.units.begin(), state.inventory.units.end(),
                      [&](const Server::InventoryUnit& u) { return u.itemId == itemId; }));
  }
};

TEST_F(LeagueMilestoneTest, AMatchThatReachesAMilestoneGrantsItsCardAndItsCredits) {
  // The gold league's player one fan short of its last milestone (a card and 4000 credits).
  std::ifstream in("content/server/title.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Json title = Json::parse(text.str());
  Json& data = title["initialData"];
  for (Json& league : data["leagues"]["leagues"]) {
    if (league["LeagueConfiguration"]["id"] == "league_s3_gold")
      league["LeagueState"]["fans"] = 1999;
  }
  for (Json& currency : data["currencies"]) {
    if (currency["Id"] != "EN") continue;
    currency["Value"] = 50;
    // The recharge time equals the test's clock, so no recharge time has passed when the match is
    // paid for.
    currency["LastRechargeTime"] = kDuringLeague;
  }
  Start(ContentWithTitle(title.dump()));
  const Server::GetInitialDataResponse before = State();

  const std::string extra = R"({"leagueId":"league_s3_gold"})";
  Json define = Version();
  define["activeLineUp"] = 0;
  define["matchType"] = 2;
  define["matchExtraData"] = extra;
  ASSERT_EQ(Read<Server::ServerResponse>(Call("DefineMatchOpponents", define)).errorCode,
            EErrorCodes::SUCCESS);
  Json start = Version();
  start["matchType"] = 2;
  start["matchExtraData"] = extra;
  start["selectedOpponent"] = 0;
  start["selectedLineUp"] = 0;
  const auto started = Read<Server::StartMatchResponse>(Call("StartMatch", start));
  ASSERT_EQ(started.errorCode, EErrorCodes::SUCCESS) << started.additionalInfo;
  // EndMatch gets back the instance ids that StartMatch put in the match.
  std::vector<std::string> units;
  for (const auto& u : started.matchInfo.playerLineUp.units) units.push_back(u.instanceId);
  Json end = Version();
  end["matchId"] = started.matchInfo.matchId;
  // Each half is 1-0, which makes the match a 2-0 win.
  for (const char* half : {"firstTimeStats", "secondTimeStats"}) {
    end[half] = {{"playerGoals", 1},
                 {"opponentGoals", 0},
                 {"playerLineUp", {{"Formation", "FINST03"}, {"Units", units}}}};
  }
  const auto ended = Read<Server::EndMatchResponse>(Call("EndMatch", end));
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;

  const Server::GetInitialDataResponse after = State();
  EXPECT_EQ(Copies(after, "1007"), Copies(before, "1007") + 1);
  // The count above shows that the right card arrived; the total growing by one as well means no
  // further unit came with it.
  EXPECT_EQ(after.inventory.units.size(), before.inventory.units.size() + 1);
  // At least 4000, since credits from the match itself may come on top.
  EXPECT_GE(Balance(after, "CR"), Balance(before, "CR") + 4000);
}

}  // namespace
}  // namespace zq
