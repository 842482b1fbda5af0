/*
 * Plays the league, tour and album calls against a server started by the test fixture, on the
 * shipped title or an edited copy of it. Requests are built on Version(), and the tests read
 * GetInitialData before and after a call to see what was charged, granted or left alone. A league
 * match runs in a fixed order: DefineMatchOpponents sets up the opponents, GetMatchOpponents or
 * StartMatch uses them, and EndMatch reports the halves under the match id that StartMatch gave.
 * Moving nowMillis_ takes a player to the end of a league or from one tour to the next.
 */
#include "server/leagues/league_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Json = sdk::backend::Json;
using Server::EErrorCodes;

// Within the title's leagues (they run from 2026-01-01 to 2026-01-15).
constexpr int64_t kDuringLeagues = 1767300000000;
// The player is not in this league at the start, so it serves for enrolment and for requests about
// a league not joined.
constexpr const char* kSilver = "league_s3_silver";
// The player is enrolled in this one from the start, with fans, a win streak and a re-roll already
// behind them.
constexpr const char* kGold = "league_s3_gold";

class LeagueFunctionsTest : public testing::ServerFixture {
 protected:
  // Runs before the server is started. Tests that need another moment assign nowMillis_ again,
  // before or after Start.
  void SetUp() override { nowMillis_ = kDuringLeagues; }

  // A valid enrolment: a formation and eleven units the starting player owns. The refusal cases
  // take this request and spoil one part of it.
  Json Enroll(const std::string& league) {
    Json request = Version();
    request["LeagueId"] = league;
    request["LineUp"] = {{"Formation", "FINST00"},
                         {"Units",
                          {"INST0000", "INST0001", "INST0002", "INST0003", "INST0004", "INST0005",
                           "INST0006", "INST0007", "INST0008", "INST0009", "INST0010"}}};
    return request;
  }
  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  }
  // Gives -1 for a currency that is not listed, so a missing currency cannot be taken for an empty
  // balance.
  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c.Value;
    }
    return -1;
  }
  // The pointer leads into the state passed in and lives no longer than that state. Using it on a
  // temporary State() is fine within the same expression, but it must not be kept beyond it. A
  // league the player's state does not list gives nullptr.
  static const Server::LeagueData* League(const Server::GetInitialDataResponse& state,
                                          const std::string& id) {
    for (const auto& l : state.leagues.leagues) {
      if (l.LeagueConfiguration.id == id) return &l;
    }
    return nullptr;
  }
  // The shipped title with `edit` applied to its silver league's configuration.
  std::filesystem::path TitleWithSilver(const std::function<void(Json&)>& edit) {
    std::ifstream in("content/server/title.json");
    Json title = Json::parse(in);
    for (Json& league : title["initialData"]["leagues"]["leagues"]) {
      // Just the configuration is handed to the edit; the player's own LeagueState beside it keeps
      // its shipped values.
      if (league["LeagueConfiguration"]["id"] == kSilver) edit(league["LeagueConfiguration"]);
    }
    return ContentWithTitle(title.dump());
  }
};

TEST_F(LeagueFunctionsTest, EnrolmentChargesTheFeeOnceAndIsKept) {
  Start();
  // Read before enrolling and kept for the whole test, since the refused second attempt is
  // measured against the same starting balance.
  const int32_t hardCurrency = Balance(State(), "HC");
  auto reply = Read<Server::LeagueEnrollResponse>(Call("LeagueEnroll", Enroll(kSilver)));
  ASSERT_EQ(reply.errorCode, EErrorCodes::SUCCESS) << reply.additionalInfo;
  EXPECT_EQ(reply.SuccessInfo.leagueState.id, kSilver);
  EXPECT_EQ(reply.SuccessInfo.cost.Id, "HC");
  EXPECT_EQ(reply.SuccessInfo.cost.Amount, 50);

  Server::GetInitialDataResponse state = State();
  EXPECT_EQ(Balance(state, "HC"), hardCurrency - 50);
  ASSERT_NE(League(state, kSilver), nullptr);
  EXPECT_EQ(League(state, kSilver)->LeagueState.id, kSilver);
  // Enrolling also stores the line-up under the league's id, apart from the league's own state.
  bool registered = false;
  for (const auto& l : state.playerLineUps.LeagueLineUps) registered |= l.id == kSilver;
  EXPECT_TRUE(registered);

  // A second enrolment is refused and charges nothing.
  auto again = Read<Server::LeagueEnrollResponse>(Call("LeagueEnroll", Enroll(kSilver)));
  // The league is already joined, so the request is refused although the line-up is valid. The
  // balance stays at one fee of 50 below the start, not 100.
  EXPECT_EQ(again.errorCode, EErrorCodes::INVALID_INPUT);
  EXPECT_EQ(Balance(State(), "HC"), hardCurrency - 50);
}

// Spoils one thing per case, in the title, the request or the clock, and expects the matching code
// with balances and leagues exactly as before.
TEST_F(LeagueFunctionsTest, RefusedEnrolmentsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(Json&)> title;  // edit of the silver league's configuration
    // An empty function here or in title means that part is left as shipped; the loop tests for it
    // before calling.
    std::function<void(Json&)> request;
    // The league that has ended is reached by the clock alone, with a valid title and request.
    int64_t now;
    EErrorCodes expected;
  };
  const std::vector<Case> cases = {
      {"an unknown league", nullptr, [](Json& r) { r["LeagueId"] = "nope"; }, kDuringLeagues,
       EErrorCodes::INVALID_INPUT},
      {"a league ending before it starts",
       [](Json& c) { c["time"]["end"] = c["time"]["start"].get<int64_t>() - 1; }, nullptr,
       kDuringLeagues, EErrorCodes::INVALID_TITLE_DATA},
      {"a negative entry fee", [](Json& c) { c["price"]["EntryFee"]["Amount"] = -50; }, nullptr,
       kDuringLeagues, EErrorCodes::INVALID_TITLE_DATA},
      {"a fee above the balance", [](Json& c) { c["price"]["EntryFee"]["Amount"] = 100000; },
       nullptr, kDuringLeagues, EErrorCodes::NOT_ENOUGH_CURRENCY},
      {"a unit that is not owned", nullptr, [](Json& r) { r["LineUp"]["Units"][0] = "NOT_MINE"; },
       kDuringLeagues, EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a card above the league's highest",
       [](Json& c) {
         c["requirements"]["maxUnit"] = {{"star", 1}, {"metal", 1}};
       },
       nullptr, kDuringLeagues, EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a card below the league's lowest",
       [](Json& c) {
         c["requirements"]["minUnit"] = {{"star", 5}, {"metal", 3}};
       },
       nullptr, kDuringLeagues, EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a league that has ended", nullptr, nullptr, 2208988800000, EErrorCodes::LEAGUE_NOT_ACTIVE},
  };
  int player = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's client is let go before the clock moves and the next server is started.
    backend_.reset();
    nowMillis_ = c.now;
    // A new player each time: a player's leagues are kept from their first run.
    const std::string id = "refused-" + std::to_string(player++);
    // The plain folder is wrapped in a path so that both branches have the same type.
    Start(c.title ? TitleWithSilver(c.title) : std::filesystem::path("content/server"), id);
    // Taken at the case's own time, after the start. Anything that the clock alone changes is then
    // in both snapshots and is not blamed on the refusal.
    const Server::GetInitialDataResponse before = State();
    Json request = Enroll(kSilver);
    if (c.request) c.request(request);
    auto reply = Read<Server::LeagueEnrollResponse>(Call("LeagueEnroll", request));
    EXPECT_EQ(reply.errorCode, c.expected) << reply.additionalInfo;
    if (c.expected == EErrorCodes::LEAGUE_NOT_ACTIVE) {
      // This refusal also returns league data, with as many leagues as the player's state holds.
      EXPECT_EQ(reply.ErrorInfo._leaguesData.size(), before.leagues.leagues.size());
    }
    const Server::GetInitialDataResponse after = State();
    ASSERT_EQ(after.currencies.size(), before.currencies.size());
    // Compared by position, so the currencies must keep their order as well as their values.
    for (size_t i = 0; i < after.currencies.size(); ++i) {
      EXPECT_EQ(after.currencies[i].Value, before.currencies[i].Value) << after.currencies[i].Id;
    }
    // The JSON form compares every league in full, including re-rolls and fans, without naming the
    // fields one by one.
    EXPECT_EQ(Server::ToJson(after.leagues), Server::ToJson(before.leagues));
  }
}

TEST_F(LeagueFunctionsTest, ReRollChargesItsPriceUpToTheLimit) {
  Start();
  const int32_t hardCurrency = Balance(State(), "HC");
  Json request = Version();
  request["LeagueId"] = kGold;
  // The player starts with one re-roll of three made, at 10 HC.
  auto first = Read<Server::LeagueReRollOpponentsResponse>(Call("LeagueReRollOpponents", request));
  ASSERT_EQ(first.errorCode, EErrorCodes::SUCCESS) << first.additionalInfo;
  EXPECT_EQ(first.SuccessInfo.cost.Amount, 10);
  // The counter goes from 1 to 2 of the 3 allowed, which leaves room for one more.
  EXPECT_EQ(first.SuccessInfo.leagueState.reRollState.reRollCounter, 2);
  auto second = Read<Server::LeagueReRollOpponentsResponse>(Call("LeagueReRollOpponents", request));
  ASSERT_EQ(second.errorCode, EErrorCodes::SUCCESS) << second.additionalInfo;
  // The price rises with the count: 10 for the first re-roll made here, 20 for the next.
  EXPECT_EQ(second.SuccessInfo.cost.Amount, 20);
  auto third = Read<Server::LeagueReRollOpponentsResponse>(Call("LeagueReRollOpponents", request));
  // The counter now stands at 3, so the limit refuses this one before the balance matters.
  EXPECT_EQ(third.errorCode, EErrorCodes::INVALID_INPUT);
  // 10 + 20 = 30 HC for the two re-rolls that went through; the refused third adds nothing.
  EXPECT_EQ(Balance(State(), "HC"), hardCurrency - 30);
}

TEST_F(LeagueFunctionsTest, AShortReRollIsRefusedAndChangesNothing) {
  // The gold league's next re-roll costs more than the player holds.
  std::ifstream in("content/server/title.json");
  Json title = Json::parse(in);
  for (Json& league : title["initialData"]["leagues"]["leagues"]) {
    if (league["LeagueConfiguration"]["id"] == kGold) {
      // The price of the next re-roll is part of the player's league state and not of the league's
      // configuration, so it is edited there.
      league["LeagueState"]["reRollState"]["reRollPrice"]["Amount"] = 1000000;
    }
  }
  Start(ContentWithTitle(title.dump()));
  const Server::GetInitialDataResponse before = State();
  Json request = Version();
  request["LeagueId"] = kGold;
  auto reply = Read<Server::LeagueReRollOpponentsResponse>(Call("LeagueReRollOpponents", request));
  EXPECT_EQ(reply.errorCode, EErrorCodes::NOT_ENOUGH_CURRENCY) << reply.additionalInfo;
  const Server::GetInitialDataResponse after = State();
  EXPECT_EQ(Balance(after, "HC"), Balance(before, "HC"));
  // Covers the re-roll counter too: a refused re-roll must not use up one of the three.
  EXPECT_EQ(Server::ToJson(after.leagues), Server::ToJson(before.leagues));
}

// The opponents of a league match carry what each is worth and the player's league state, so
// the client can show the league's figures and its re-rolls.
TEST_F(LeagueFunctionsTest, LeagueOpponentsComeWithTheLeagueState) {
  Start();
  const Server::GetInitialDataResponse initial = State();
  const Server::LeagueData* gold = League(initial, kGold);
  ASSERT_NE(gold, nullptr);
  // A copy of the state before the opponents are asked for, to compare the reply with.
  const Server::LeagueState state = gold->LeagueState;
  const std::string extra = R"({"leagueId":"league_s3_gold"})";
  Json define = Version();
  define["activeLineUp"] = 0;
  // Match type 2 is a league match. The league itself is named in matchExtraData, which is JSON
  // text inside the JSON request.
  define["matchType"] = 2;
  define["matchExtraData"] = extra;
  // The opponents are set up first; the call below reads them back for the same type and league.
  ASSERT_EQ(Read<Server::ServerResponse>(Call("DefineMatchOpponents", define)).errorCode,
            EErrorCodes::SUCCESS);
  Json get = Version();
  get["matchType"] = 2;
  get["matchExtraData"] = extra;
  auto reply = Read<Server::GetMatchOpponentsResponse>(Call("GetMatchOpponents", get));
  ASSERT_EQ(reply.errorCode, EErrorCodes::SUCCESS) << reply.additionalInfo;
  // The league's figures come back the same way, as JSON text within the reply.
  auto league = Server::ParseJsonText<Server::LeagueOpponentsExtraData>(reply.matchExtraData);
  ASSERT_TRUE(league) << reply.matchExtraData;
  EXPECT_EQ(league->leagueState.id, kGold);
  EXPECT_EQ(league->leagueState.reRollState.reRollCounter, state.reRollState.reRollCounter);
  // Difficulties and fans run parallel to the opponents, one entry each at the same index, so the
  // sizes must agree.
  ASSERT_EQ(league->difficulties.size(), reply.opponentData.size());
  ASSERT_EQ(league->fansToWin.size(), reply.opponentData.size());
  // A victory's fans, as the match's end counts them.
  EXPECT_EQ(league->fansToWin[0],
            static_cast<int32_t>(LeagueFunctions::kFansByResult[2] * state.fansMultiplier));
  // The last opponent is rated harder than the first.
  EXPECT_LT(league->difficulties.front(), league->difficulties.back());

  // A league the player is not in gives no opponents.
  get["matchExtraData"] = R"({"leagueId":"league_s3_silver"})";
  EXPECT_EQ(Read<Server::GetMatchOpponentsResponse>(Call("GetMatchOpponents", get)).errorCode,
            EErrorCodes::INVALID_INPUT);
}

TEST_F(LeagueFunctionsTest, ALeagueMatchCountsFansAndStreak) {
  Start();
  // The pointer into the temporary state is used within this one expression, and the number is
  // copied out before the state goes.
  const int32_t fansBefore = League(State(), kGold)->LeagueState.fans;
  const std::string extra = R"({"leagueId":"league_s3_gold"})";
  Json define = Version();
  define["activeLineUp"] = 0;
  define["matchType"] = 2;
  define["matchExtraData"] = extra;
  // Has to come before StartMatch, which picks its opponent by index from the ones defined here.
  ASSERT_EQ(Read<Server::ServerResponse>(Call("DefineMatchOpponents", define)).errorCode,
            EErrorCodes::SUCCESS);
  Json start = Version();
  start["matchType"] = 2;
  start["matchExtraData"] = extra;
  start["selectedOpponent"] = 0;
  start["selectedLineUp"] = 0;
  auto started = Read<Server::StartMatchResponse>(Call("StartMatch", start));
  ASSERT_EQ(started.errorCode, EErrorCodes::SUCCESS) << started.additionalInfo;
  EXPECT_EQ(started.matchInfo.playerLineUp.units.size(), 11u);

  std::vector<std::string> units;
  // The match is ended with the very units the server put into it, in the same order.
  for (const auto& u : started.matchInfo.playerLineUp.units) units.push_back(u.instanceId);
  Json end = Version();
  end["matchId"] = started.matchInfo.matchId;
  // A 1-0 in each half makes 2-0 over the match, a victory, which the fans and the streak below
  // depend on.
  for (const char* half : {"firstTimeStats", "secondTimeStats"}) {
    end[half] = {{"playerGoals", 1},
                 {"opponentGoals", 0},
                 {"playerLineUp", {{"Formation", "FINST03"}, {"Units", units}}}};
  }
  auto ended = Read<Server::EndMatchResponse>(Call("EndMatch", end));
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
  EXPECT_EQ(ended.matchType, Server::EMatchType::LEAGUE);
  Server::Result<Server::EndMatchLeagueExtraDataResponse> extraResult =
      Server::ParseJsonText<Server::EndMatchLeagueExtraDataResponse>(ended.matchExtraResult);
  ASSERT_TRUE(extraResult.Ok());
  // A victory on a streak of 2: 100 fans at x1.5, the streak now 3.
  EXPECT_EQ(extraResult->previousLeagueData.userFans, fansBefore);
  EXPECT_EQ(extraResult->leagueState.fans, fansBefore + 150);
  EXPECT_EQ(extraResult->leagueState.winStreak, 3);
  // Read back from the player's state, to show that the gain was kept and not just reported.
  EXPECT_EQ(League(State(), kGold)->LeagueState.fans, fansBefore + 150);
}

// Checks three small features on one player: the tour list, the restart of a tour encounter and
// the flag for the album's first pop-up.
TEST_F(LeagueFunctionsTest, ToursRestartAndAlbumFlag) {
  Start();
  auto tours = Read<Server::GetAvailableToursErrorResponse>(Call("GetAvailableTours", Version()));
  ASSERT_EQ(tours.errorCode, EErrorCodes::SUCCESS);
  EXPECT_FALSE(tours.availableTours.empty());
  EXPECT_EQ(tours.toursstate.playedStages.size(), 7u);

  // Only a completed encounter starts again: the spring tour's beginner encounter is at stage 3
  // of 10, the coin tour's has its last stage played.
  struct Case {
    const char* id;
    int difficulty;
    EErrorCodes code;
    // The number of played stages left after the row. It starts at 7 and falls to 6 when a restart
    // removes an entry.
    size_t stagesAfter;
  };
  // The rows share one player, so their order matters. The coin tour's restart succeeds once; the
  // same request right after it is refused, because the encounter is no longer completed, and the
  // count stays at 6.
  for (const Case& c : {Case{"tour_spring", 0, EErrorCodes::INVALID_TOUR_STAGE, 7},
                        Case{"tour_spring", 3, EErrorCodes::INVALID_TOUR_STAGE, 7},
                        Case{"no_tour", 0, EErrorCodes::INVALID_TOUR_ID, 7},
                        Case{"tour_credits", 0, EErrorCodes::SUCCESS, 6},
                        Case{"tour_credits", 0, EErrorCodes::INVALID_TOUR_STAGE, 6}}) {
    Json restart = Version();
    restart["id"] = c.id;
    restart["difficulty"] = c.difficulty;
    auto restarted = Read<Server::RestarTourResult>(Call("RestartTourEncounter", restart));
    EXPECT_EQ(restarted.errorCode, c.code) << c.id << " " << c.difficulty;
    // Checked after refusals too: they must leave the played stages alone.
    EXPECT_EQ(State().toursState.playedStages.size(), c.stagesAfter) << c.id << " " << c.difficulty;
    if (c.code == EErrorCodes::SUCCESS) {
      EXPECT_EQ(restarted.tourState.playedStages.size(), c.stagesAfter);
    }
  }

  auto album = Read<Server::GetUserAlbumDataResponse>(Call("GetUserAlbumData", Version()));
  EXPECT_TRUE(album.albumData.shouldShowFistTimePopUp);
  EXPECT_FALSE(album.albumData.seasonData.empty());
  // The flag is true when first read and has to be false in the reading after this call.
  Call("SetAlbumShowFirstTimePopUpAsDone", Version());
  album = Read<Server::GetUserAlbumDataResponse>(Call("GetUserAlbumData", Version()));
  EXPECT_FALSE(album.albumData.shouldShowFistTimePopUp);
}

TEST_F(LeagueFunctionsTest, ATourIsHandedOutFromItsStartToItsEndAndTheNextOneAfterIt) {
  Start();
  // The coin tour runs one day from 2026-01-01 00:00 UTC; the next coin tour starts at its end.
  constexpr int64_t kFirstStart = 1767225600000;
  // One day in milliseconds: 24 * 60 * 60 * 1000.
  constexpr int64_t kDay = 86400000;
  struct Case {
    int64_t now;
    bool coin;
    bool next;
  };
  // One millisecond on either side of both borders. The start belongs to the tour and the end does
  // not, so at kFirstStart + kDay the first coin tour is gone and its successor is already there,
  // with no gap and no overlap.
  for (const Case& c :
       {Case{kFirstStart - 1, false, false}, Case{kFirstStart, true, false},
        Case{kFirstStart + kDay - 1, true, false}, Case{kFirstStart + kDay, false, true}}) {
    nowMillis_ = c.now;
    auto tours = Read<Server::GetAvailableToursErrorResponse>(Call("GetAvailableTours", Version()));
    ASSERT_EQ(tours.errorCode, EErrorCodes::SUCCESS);
    auto listed = [&](const std::string& id) {
      return std::any_of(tours.availableTours.begin(), tours.availableTours.end(),
                         [&](const Server::Tour& t) { return t.id == id; });
    };
    EXPECT_EQ(listed("tour_credits"), c.coin) << c.now;
    EXPECT_EQ(listed("tour_credits_next"), c.next) << c.now;
    // The same rule for every tour listed. The start is in milliseconds but the duration in
    // seconds, hence the factor: a one-day tour has 86400 seconds, or 86400000 ms.
    for (const Server::Tour& tour : tours.availableTours) {
      EXPECT_LE(tour.startTime, c.now) << tour.id;
      EXPECT_GT(tour.startTime + tour.durationInSeconds * 1000, c.now) << tour.id;
    }
  }
}

// A tour handed out for the first time brings a pending claim for its first encounter, shown on
// the tour too; once, and not again after the player has seen it. The tours of the player's
// first listing came with the starting state and its claims.
TEST_F(LeagueFunctionsTest, ANewTourBringsOnePendingClaimForItsFirstEncounter) {
  Start();
  constexpr int64_t kFirstStart = 1767225600000;
  constexpr int64_t kDay = 86400000;
  // Picks the tour claims out of all the player's pending claims, so claims of other groups cannot
  // disturb the counts.
  const auto pending = [&] {
    std::vector<Server::Claim> tours;
    for (const Server::Claim& claim :
         Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()))
             .pendingClaims.claims) {
      if (claim.groupName.Value == "Tour") tours.push_back(claim);
    }
    return tours;
  };
  // Sets the clock and lists the tours. It is this listing that can bring a claim, so the tests of
  // pending() below come after it.
  const auto list = [&](int64_t now) {
    nowMillis_ = now;
    auto tours = Read<Server::GetAvailableToursErrorResponse>(Call("GetAvailableTours", Version()));
    EXPECT_EQ(tours.errorCode, EErrorCodes::SUCCESS);
  };
  // The first listing: the tours open then (the spring, coin and world tours) bring nothing.
  const std::vector<Server::Claim> starting = pending();
  list(kFirstStart);
  EXPECT_EQ(pending(), starting);

  // The coin tour's successor opens at its end: its first encounter's claim, shown on the tour
  // too, once however often the tours are listed.
  list(kFirstStart + kDay);
  // A second listing one second later, while the same tour is open, must not add the claim again.
  list(kFirstStart + kDay + 1000);
  std::vector<Server::Claim> now = pending();
  // Exactly one more than at the start, although the tours were listed twice.
  ASSERT_EQ(now.size(), starting.size() + 1);
  const Server::Claim next = now.back();
  // The id is the tour's id followed by the name of its first encounter, so each tour gets a claim
  // of its own.
  EXPECT_EQ(next.id, "tour_credits_nextToursEncounter1");
  EXPECT_EQ(next.dynamicClaimsToShow, std::vector<std::string>{"tour_credits_next"});

  // Seen by the player, it does not come back while the tour runs.
  Json seen = Version();
  // The request takes the claims themselves, so the one received is sent back whole, as JSON in an
  // array.
  seen["claimsCompleted"] = Json::array({Json::parse(Server::ToJsonText(next))});
  Call("ClaimsCompleted", seen);
  // The tour is still running and is listed once more. The claim has been seen, so the list must
  // be back to the starting ones.
  list(kFirstStart + kDay + 2000);
  EXPECT_EQ(pending(), starting);
}

// After the leagues' end.
constexpr int64_t kAfterEveryLeague = 2208988800000 + 1000;

TEST_F(LeagueFunctionsTest, FinishingALeagueGrantsEveryKindOfRewardItLists) {
  // The gold league, enrolled at start, off its reward position: its default rewards hold a
  // currency, a card and experience.
  std::ifstream in("content/server/title.json");
  Json title = Json::parse(in);
  for (Json& league : title["initialData"]["leagues"]["leagues"]) {
    // The other leagues keep their shipped state.
    if (league["LeagueConfiguration"]["id"] != kGold) continue;
    league["LeagueState"]["isOnRewardPosition"] = false;
    // Each reward's data is JSON text read according to its type: here 3 is a currency, 4 a card
    // and 2 experience.
    league["LeagueState"]["defaultRewards"] = Json::array(
        {{{"type", 3}, {"data", R"({"Id":"CR","Amount":700})"}},
         {{"type", 4}, {"data", R"({"unitId":"1000","level":3,"star":2,"metal":2,"frame":1})"}},
         {{"type", 2}, {"data", R"({"xp":1000})"}}});
  }
  Start(ContentWithTitle(title.dump()));
  const Server::GetInitialDataResponse before = State();
  // The clock moves after the server has started, so the player is set up while the leagues run
  // and the finish comes after they have ended.
  nowMillis_ = kAfterEveryLeague;
  Json request = Version();
  request["LeagueId"] = kGold;
  auto reply = Read<Server::FinishLeagueResponse>(Call("FinishLeague", request));
  ASSERT_EQ(reply.errorCode, EErrorCodes::SUCCESS);
  ASSERT_EQ(reply.rewards.size(), 3u);
  const Server::GetInitialDataResponse after = State();
  EXPECT_EQ(Balance(after, "CR"), Balance(before, "CR") + 700);
  // The card joins the squad under the instance id the reply names.
  auto unit = reply.rewards[1].ReadDataAs<Server::Unit>();
  ASSERT_TRUE(unit.Ok());
  // One card more, and the checks below look at the last unit: a granted card is added at the end
  // of the squad.
  ASSERT_EQ(after.inventory.units.size(), before.inventory.units.size() + 1);
  EXPECT_EQ(after.inventory.units.back().itemInstanceId, unit->instanceId);
  EXPECT_EQ(after.inventory.units.back().itemId, "1000");
  EXPECT_EQ(after.inventory.units.back().customData.level, 3);
  // 340 + 1000 experience of 1200 needed: one level more.
  EXPECT_EQ(after.userProgression.level, before.userProgression.level + 1);
  // What is left over carries into the new level: 340 + 1000 - 1200 = 140.
  EXPECT_EQ(after.userProgression.currentXP, 140);
  // A finished league leaves the player's list, so its rewards cannot be collected again.
  EXPECT_EQ(League(after, kGold), nullptr);
}

TEST_F(LeagueFunctionsTest, AGachaRewardIsHeldOpenAndWaitsForAnotherOpenReward) {
  // The same finish twice, with and without a reward already held open. Each pass logs in a
  // different player, so the second starts from its own title's state.
  for (bool anotherOpen : {false, true}) {
    SCOPED_TRACE(anotherOpen);
    std::ifstream in("content/server/title.json");
    Json title = Json::parse(in);
    if (anotherOpen) {
      // Puts an open roulette reward into the starting state. A player has a single place for a
      // reward to resume, so the league's gacha has nowhere to go.
      title["initialData"]["resumeRewardInfo"] = {{"type", 16}, {"data", R"({"id":"wheel"})"}};
    }
    Start(ContentWithTitle(title.dump()), anotherOpen ? "second-player" : "first-player");
    nowMillis_ = kAfterEveryLeague;
    Json request = Version();
    request["LeagueId"] = kGold;
    // The shipped gold league: on its reward position, its first top reward is a premium gacha.
    auto reply = Read<Server::FinishLeagueResponse>(Call("FinishLeague", request));
    const Server::GetInitialDataResponse after = State();
    if (anotherOpen) {
      // Refused, and nothing changed: the league waits to be collected.
      EXPECT_EQ(reply.errorCode, EErrorCodes::INVALID_INPUT);
      // The reward held before is still there; the gacha has not replaced it.
      EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::ROULETTE);
      EXPECT_NE(League(after, kGold), nullptr);
      continue;
    }
    ASSERT_EQ(reply.errorCode, EErrorCodes::SUCCESS);
    ASSERT_EQ(reply.rewards.size(), 1u);
    EXPECT_EQ(reply.rewards[0].type, Server::ERewardType::PREMIUM_GACHA);
    // The gacha is not drawn at the finish. It is held in the player's state, ready to be opened.
    EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::PREMIUM_GACHA);
    EXPECT_EQ(League(after, kGold), nullptr);
  }
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// Uses the fixture and constants from above: an unnamed namespace reopened in the same file is the
// same namespace.
TEST_F(LeagueFunctionsTest, TheLeaderboardCountsFromZeroAndNamesThePlayersTopReward) {
  Start();
  Json request = Version();
  request["LeagueId"] = kGold;
  auto reply = Read<Server::GetLeagueRewardsResponse>(Call("GetLeagueRewards", request));
  ASSERT_TRUE(reply.IsLeaderboardDataAvailable);
  // The player and one neighbour on either side.
  ASSERT_EQ(reply.UsersAround.size(), 3u);
  for (size_t i = 0; i < reply.UsersAround.size(); ++i) {
    EXPECT_EQ(reply.UsersAround[i].position, static_cast<int32_t>(i));
    // Every row names the portrait of its best card.
    EXPECT_EQ(reply.UsersAround[i].bestUnit.rfind("ph_", 0), 0u) << i;
  }
  // The rows go from more fans to fewer, and the player is the middle one.
  ASSERT_TRUE(reply.UsersAround[1].isLocalPlayer);
  EXPECT_GT(reply.UsersAround[0].fans, reply.UsersAround[1].fans);
  // The gold league's player is on a reward position, second: the second top reward.
  EXPECT_TRUE(reply.IsUserOnTopRewards);
  // Counted from zero like the positions, so 1 is the second top reward.
  EXPECT_EQ(reply.RewardIndex, 1);

  // A league the player is not in has no leaderboard; an unknown one is refused.
  request["LeagueId"] = kSilver;
  reply = Read<Server::GetLeagueRewardsResponse>(Call("GetLeagueRewards", request));
  // Not being in a known league is answered with an empty leaderboard, unlike the unknown id
  // below, which gets an error code.
  EXPECT_FALSE(reply.IsLeaderboardDataAvailable);
  EXPECT_TRUE(reply.UsersAround.empty());
  request["LeagueId"] = "nope";
  EXPECT_EQ(Read<Server::GetLeagueRewardsResponse>(Call("GetLeagueRewards", request)).errorCode,
            EErrorCodes::INVALID_INPUT);
}

}  // namespace
}  // namespace zq
