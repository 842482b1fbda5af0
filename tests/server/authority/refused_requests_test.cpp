// What a cheating or buggy client could send, through the embedded server: each request is
// refused with the service's code and the player's stored state stays byte for byte as it was.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/match_records.h"
#include "records/promotion_records.h"
#include "records/startup_records.h"
#include "records/tooling_records.h"
#include "server/player/promotion_redeems.h"
#include "server/promotions/promotion_functions.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;

// Inside the title's tours (2026-01-01 to 2026-01-15) and its running leagues.
constexpr int64_t kDuringEvents = 1767300000000;
// After those tours have ended (the leagues still run).
constexpr int64_t kAfterEvents = 1768500000000;
// After the running leagues' end (2040-01-01).
constexpr int64_t kAfterLeagues = 2208988800000 + 1000;
// Before the tours and the premium gachas of the cases below open.
constexpr int64_t kBeforeEvents = 1704067200000;
// The answer of a function the server does not have.
constexpr int kNotAnswered = -1;

// One player on the embedded server, with a clock the tests set through nowMillis_. Code sends a
// request and gives its error code, Stored reads the record behind the server's back, and the
// other helpers build requests that are valid unless a test spoils one part.
class RefusedRequestsTest : public testing::ServerFixture {
 protected:
  void SetUp() override {
    // Set before the server starts, so the player's starting state is already made at a time
    // inside the events.
    nowMillis_ = kDuringEvents;
    Start();
    // The player's first call stores the starting state.
    Call("GetInitialData", Version());
  }

  // The function's error code; kNotAnswered when the backend has no such function.
  int Code(const std::string& function, const Json& args) {
    // Empty until the transport delivers an answer. A transport error also leaves it empty, after
    // marking the test failed.
    std::optional<sdk::backend::ExecuteCloudScriptResult> result;
    backend_->ExecuteCloudScript(
        {function, args, std::nullopt, std::nullopt, std::nullopt},
        [&](const sdk::backend::ExecuteCloudScriptResult& r) { result = r; },
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    // Runs the queued request and its callback; without it no answer would have arrived at the
    // check below.
    transport_.Pump();
    // No answer at all, kept apart from kNotAnswered so that it cannot pass for a function the
    // server lacks.
    if (!result) return -2;
    // Returns before the reply is read, as there is none to parse. last_ then still holds the
    // reply of an earlier call.
    if (result->Error) return kNotAnswered;
    Server::ServerResponse reply;
    EXPECT_TRUE(Server::FromJsonText(result->FunctionResult.Text(), reply).Ok())
        << result->FunctionResult.Text();
    // Kept whole for callers that need more than the code, such as the match id in
    // StartExhibition, and for the failure messages.
    last_ = result->FunctionResult.Text();
    return static_cast<int>(reply.errorCode);
  }

  // The player's whole stored record, server sections included, as the backend keeps it.
  std::string Stored() {
    // Read from the store and not through a server function, so a change the client is never told
    // about is seen too. A missing record fails the test.
    std::string text;
    EXPECT_EQ(backend_->Store().ReadData(backend_->CurrentPlayerId(), "state", text),
              sdk::backend::LocalPlayerStore::DataOutcome::Found);
    return text;
  }

  Json Define(int matchType, const std::string& extra = "") {
    Json define = Version();
    define["activeLineUp"] = 1;
    define["matchType"] = matchType;
    define["matchExtraData"] = extra;
    return define;
  }
  // Mind the order of the last two numbers: the opponent comes first, then the line-up.
  Json StartArgs(int matchType, const std::string& extra, int opponent, int lineUp) {
    Json start = Version();
    start["matchType"] = matchType;
    start["matchExtraData"] = extra;
    start["selectedOpponent"] = opponent;
    start["selectedLineUp"] = lineUp;
    return start;
  }
  // Gets opponents offered and starts against the first with line-up 1. The order matters: an
  // opponent has to be offered before a start may name it. Each call replaces the match left open
  // by the one before.
  int32_t StartExhibition() {
    EXPECT_EQ(Code("DefineMatchOpponents", Define(0)), 0);
    EXPECT_EQ(Code("StartMatch", StartArgs(0, "", 0, 1)), 0) << last_;
    Server::StartMatchResponse reply;
    EXPECT_TRUE(Server::FromJsonText(last_, reply).Ok());
    return reply.matchInfo.matchId;
  }
  // The units the server holds for a line-up. An index past the end throws and fails the test.
  std::vector<std::string> LineUp(size_t index) {
    return Read<Server::PlayerDataLineUpsErrorResponse>(Call("GetPlayerLineUps", Version()))
        .playerLineUps.LineUps.at(index)
        .Units;
  }
  // A result of 1-0 by default, the goal in the first half. The halves take separate units so that
  // a test can bring in substitutes or spoil just one of them.
  static Json End(int32_t matchId, const std::string& formation,
                  const std::vector<std::string>& first, const std::vector<std::string>& second,
                  int playerGoals = 1) {
    Json end = Version();
    end["matchId"] = matchId;
    end["firstTimeStats"] = {{"playerGoals", playerGoals},
                             {"opponentGoals", 0},
                             {"playerLineUp", {{"Formation", formation}, {"Units", first}}}};
    end["secondTimeStats"] = {{"playerGoals", 0},
                              {"opponentGoals", 0},
                              {"playerLineUp", {{"Formation", formation}, {"Units", second}}}};
    return end;
  }
  // A line-up request with `units` on the slots the shipped formations use.
  static Json SetLineUp(int index, const std::string& formation,
                        const std::vector<std::string>& squad, const std::string& league = "") {
    // All slots start empty and the squad fills the listed ones in order: its first unit goes to
    // slot 0, its fifth to slot 10, its sixth to slot 14. A shorter squad leaves the rest empty,
    // and units past the tenth are not sent.
    std::vector<std::string> units(24);
    const int slots[] = {0, 7, 8, 9, 10, 14, 15, 16, 21, 22};
    for (size_t i = 0; i < squad.size() && i < std::size(slots); ++i) {
      units[static_cast<size_t>(slots[i])] = squad[i];
    }
    Json request = Version();
    request["LineUpIndex"] = index;
    request["FormationInstanceId"] = formation;
    request["UnitsInstanceId"] = units;
    request["LeagueId"] = league;
    return request;
  }
  static Json Gacha(const std::string& id, const std::string& configuration, int quality = 0) {
    Json request = Version();
    request["gachaRequest"] = {
        {"gachaId", id}, {"gachaConfiguration", configuration}, {"contractQuality", quality}};
    return request;
  }

  // The last reply that could be read as text, not always that of the last call: see Code.
  std::string last_;
};

TEST_F(RefusedRequestsTest, EachRefusalHasItsCodeAndLeavesTheStoredStateAsItWas) {
  // A match handed out and then replaced by a later start, and one already ended.
  const int32_t replaced = StartExhibition();
  // Replaces the match before it and is itself replaced by the next start, so neither id can be
  // ended any more.
  const int32_t current = StartExhibition();
  const std::vector<std::string> lineUp = LineUp(1);
  // The line-up with its first four units exchanged for those of line-up 0. Sent as the second
  // half after `lineUp`, it means four substitutions.
  std::vector<std::string> fourIn = lineUp;
  const std::vector<std::string> bench = LineUp(0);
  for (size_t i = 0; i < 4; ++i) fourIn[i] = bench[i];
  std::vector<std::string> notOwned = lineUp;
  notOwned[0] = "SOMEONE_ELSES";
  const int32_t ended = StartExhibition();
  // Must be accepted: ending this match again is one of the cases, and that needs a first end that
  // counted.
  ASSERT_EQ(Code("EndMatch", End(ended, "FINST01", LineUp(1), LineUp(1))), 0) << last_;
  // The one match still running. The cases about goals, units and formations use it so that they
  // are refused for those and not for their match id (29). It stays open through them all, as a
  // refusal does not end it.
  const int32_t open = StartExhibition();
  std::vector<std::string> twice = lineUp;
  // The number of units stays the same; one stands in two places and another is missing.
  twice[1] = twice[0];
  std::vector<std::string> oneShort = lineUp;
  oneShort[4].clear();

  const std::string tourStage = R"({"id":"tour_spring","difficulty":0,"stage":0})";
  const std::string gold = R"({"leagueId":"league_s3_gold"})";
  const std::string silver = R"({"leagueId":"league_s3_silver"})";
  // Opponents are offered for the tour stage and the gold league first, so a refusal for the clock
  // is not one for an opponent never offered.
  ASSERT_EQ(Code("DefineMatchOpponents", Define(1, tourStage)), 0) << last_;
  ASSERT_EQ(Code("DefineMatchOpponents", Define(2, gold)), 0) << last_;
  Json promoCode = Version();
  promoCode["PromotionId"] = "promo_winter";
  promoCode["Code"] = "QQQQ-QQQQ-QQQQ-QQQQ";  // the promotion's pattern, but never issued
  Json packs = Version();
  packs["Ids"] = {"starter_pack"};
  const Json stopWheel = Json::object({{"gachaId", "promo_wheel"}});
  Server::BotData bot;
  // Filled in like a proper request, so that what is refused is the caller and not the content.
  bot.OpponentLineupPowerBase = 900;
  bot.OpponentLevel = 60;

  struct Case {
    const char* name;
    const char* function;
    Json args;
    // The number of the service's error code, or kNotAnswered.
    int code;
    // The server's time for this case. The cases that turn on a schedule or a timer set their own.
    int64_t clock = kDuringEvents;
    // A section only the server reads that the refusal may change (a count of wrong tries).
    const char* serverSection = nullptr;
  };
  // All cases run on one player, which works because each leaves the state as it found it. Times
  // are in milliseconds, so 3'600'000 after a start is one hour into a timer. The code never
  // issued answers 0, as an accepted call does, so for that case the comparison of the stored
  // state is what counts.
  const std::vector<Case> cases = {
      // Starting a match.
      {"an opponent never offered", "StartMatch", StartArgs(0, "", 7, 1), 22},
      {"a line-up the player has not", "StartMatch", StartArgs(0, "", 0, 9), 24},
      {"an unknown match type", "StartMatch", StartArgs(9, "", 0, 1), 28},
      {"an unknown tour", "StartMatch",
       StartArgs(1, R"({"id":"no_tour","difficulty":0,"stage":0})", 0, 1), 33},
      {"a tour difficulty it has not", "StartMatch",
       StartArgs(1, R"({"id":"tour_spring","difficulty":7,"stage":0})", 0, 1), 32},
      {"a tour stage past its last", "StartMatch",
       StartArgs(1, R"({"id":"tour_spring","difficulty":0,"stage":10})", 0, 1), 31},
      {"a tour before it opens", "StartMatch", StartArgs(1, tourStage, 0, 1), 33, kBeforeEvents},
      {"a tour after it closed", "StartMatch", StartArgs(1, tourStage, 0, 1), 33, kAfterEvents},
      {"a tour match without a tour", "StartMatch", StartArgs(1, "not json", 0, 1), 30},
      {"a league the player is not in", "StartMatch", StartArgs(2, silver, 0, 0), 21},
      {"a league that has ended", "StartMatch", StartArgs(2, gold, 0, 0), 47, kAfterLeagues},
      // Ending a match.
      {"a match never handed out", "EndMatch", End(999, "FINST01", lineUp, lineUp), 29},
      {"a match a later start replaced", "EndMatch", End(replaced, "FINST01", lineUp, lineUp), 29},
      {"a match whose start was replaced", "EndMatch", End(current, "FINST01", lineUp, lineUp), 29},
      {"a match ended already", "EndMatch", End(ended, "FINST01", lineUp, lineUp), 29},
      {"more goals than a half's plays", "EndMatch", End(open, "FINST01", lineUp, lineUp, 1000),
       21},
      {"a unit the player does not own", "EndMatch", End(open, "FINST01", notOwned, lineUp), 24},
      {"a formation the player does not own", "EndMatch",
       End(open, "FORMATION_NOT_OWNED", lineUp, lineUp), 24},
      {"no formation at all", "EndMatch", End(open, "", lineUp, lineUp), 24},
      {"four units brought in", "EndMatch", End(open, "FINST01", lineUp, fourIn), 24},
      {"a unit named twice", "EndMatch", End(open, "FINST01", twice, lineUp), 24},
      {"a first half with another line-up", "EndMatch", End(open, "FINST01", bench, bench), 24},
      {"another formation the player owns", "EndMatch", End(open, "FINST00", lineUp, lineUp), 24},
      {"a second half a unit short", "EndMatch", End(open, "FINST01", lineUp, oneShort), 24},
      // Line-ups.
      {"a line-up not unlocked yet", "SetPlayerLineUp", SetLineUp(3, "FINST01", lineUp), 20},
      {"a line-up far past the unlocked", "SetPlayerLineUp", SetLineUp(40, "FINST01", lineUp), 20},
      {"a negative line-up index", "SetPlayerLineUp", SetLineUp(-1, "FINST01", lineUp), 20},
      {"a line-up of units not owned", "SetPlayerLineUp", SetLineUp(0, "FINST01", notOwned), 24},
      {"a line-up naming a unit twice", "SetPlayerLineUp", SetLineUp(0, "FINST01", twice), 24},
      {"a line-up of a formation not owned", "SetPlayerLineUp", SetLineUp(0, "NOPE", lineUp), 24},
      {"a league line-up after the league", "SetPlayerLineUp",
       SetLineUp(0, "FINST03", lineUp, "league_s3_gold"), 47, kAfterLeagues},
      {"a line-up of a league not entered", "SetPlayerLineUp",
       SetLineUp(0, "FINST03", lineUp, "league_s3_silver"), 20},
      // Gachas.
      {"the promotion's wheel opened directly", "CollectGacha", Gacha("promo_wheel", ""), 36},
      {"a premium gacha before its schedule", "CollectGacha", Gacha("premium_s3", "Premium"), 36,
       kBeforeEvents},
      {"a premium gacha after its schedule", "CollectGacha", Gacha("premium_s3", "Premium"), 36,
       kAfterEvents},
      {"a tiered gacha outside its window", "CollectGacha", Gacha("tiered_fw", "Tiered", 1), 36,
       kAfterEvents},
      {"a wheel stopped that is not open", "StopRoulette", stopWheel, 35},
      {"the daily gacha before its timer ends", "CollectGacha", Gacha("daily_free", "Daily"), 27,
       1767225600000 + 3'600'000},
      {"the winter premium gacha before its schedule", "CollectGacha",
       Gacha("premium_winter", "Premium"), 36},
      {"a tiered contract of a tier it has not", "CollectGacha", Gacha("tiered_gk", "Tiered", 4),
       35, 1780272000000 + 1000},
      {"a tiered gold contract above the tokens", "CollectGacha", Gacha("tiered_gk", "Tiered", 3),
       18, 1780272000000 + 1000},
      // Claims.
      {"a claim nothing made pending", "ClaimsCompleted",
       Json{{"claimsCompleted",
             Json::array({Json{{"id", "tiered_gk"}, {"groupName", Json{{"Value", "Gacha"}}}}})}},
       21},
      {"a free gacha's claim before its timer ends", "ClaimsCompleted",
       Json{{"claimsCompleted",
             Json::array({Json{{"id", "daily_free"}, {"groupName", Json{{"Value", "Gacha"}}}}})}},
       21, 1767225600000 + 3'600'000},
      // Codes, packs and the tooling.
      {"a code the title never issued", "PromotionRedeemCode", promoCode, 0, kDuringEvents,
       PromotionRedeems::kSection},
      {"a pack use without a purchase", "UpdateStorePack", packs, 42},
      {"the tooling by an ordinary player", "CreateLineUpWithPower", Server::ToJson(bot),
       kNotAnswered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nowMillis_ = c.clock;
    // Taken anew for each case, so a count of wrong tries that one case may change is already part
    // of the next one's starting point.
    const std::string before = Stored();
    EXPECT_EQ(Code(c.function, c.args), c.code) << last_;
    std::string after = Stored();
    if (c.serverSection != nullptr) {
      // The section is taken out of both sides and the rest must match. Where the first wrong try
      // has just created it, the erase on the older record finds nothing and does no harm.
      Json was = Json::parse(before);
      Json is = Json::parse(after);
      was.erase(c.serverSection);
      is.erase(c.serverSection);
      EXPECT_EQ(is.dump(), was.dump());
    } else {
      // Compared as text: even a record rewritten with the same values in another form would fail.
      EXPECT_EQ(after, before);
    }
  }
}

// One refusal could leave a trace too small to notice; a thousand would add up. The pages written
// are checked as well as the record, since a rewrite with the same content would not show in the
// text.
TEST_F(RefusedRequestsTest, AThousandRefusedLineUpsLeaveTheRecordAsItWas) {
  const std::string before = Stored();
  // Read before the pages are counted, so that nothing this call may cause is put down to the
  // refusals.
  const std::vector<std::string> lineUp = LineUp(1);
  // Nothing at all is written for a refusal (no log row, no page), so what a start reads is
  // what it read before.
  const int64_t pages = backend_->Store().PagesWritten();
  // Indexes 3 to 1002. The player has three line-ups, 0 to 2, so the first try is just past the
  // last one and the others lie further out.
  for (int i = 0; i < 1000; ++i) {
    // Stops at the first wrong code instead of reporting it a thousand times.
    ASSERT_EQ(Code("SetPlayerLineUp", SetLineUp(3 + i, "FINST01", lineUp)), 20);
  }
  EXPECT_EQ(backend_->Store().PagesWritten(), pages);
  EXPECT_EQ(Stored(), before);
  // The player's own view agrees with the store: still three line-ups, none added by the tries.
  EXPECT_EQ(Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()))
                .playerLineUps.LineUps.size(),
            3u);
}

}  // namespace
}  // namespace zq
