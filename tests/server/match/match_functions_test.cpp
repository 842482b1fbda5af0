/*
 * Plays exhibitions through the named server functions and checks what the server answers and what
 * it keeps afterwards. A match goes through a fixed order of calls: "DefineMatchOpponents" offers
 * opponents, "StartMatch" picks one and hands out a match id, and "EndMatch" takes that id with
 * the goals and line-ups of both halves. Results are judged by reading the player's record or the
 * initial data back through further calls, usually against a copy taken earlier. Tests that need
 * another starting state edit the title's JSON and start the server again with it before the first
 * match.
 */
#include "server/match/match_functions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "match/engine/balancing/formulas_manager.h"
#include "records/gacha_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Json = sdk::backend::Json;
using Server::EErrorCodes;

class MatchFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override { Start(); }

  // The define call has to come first, because a start without offered opponents is answered
  // INVALID_OPPONENT. The checks are EXPECT and not ASSERT, since gtest's ASSERT needs a function
  // returning void; after a failure this still returns whatever matchInfo the reply holds.
  Server::MatchInfo StartExhibition() {
    Json define = Version();
    define["activeLineUp"] = 1;
    define["matchType"] = 0;
    EXPECT_EQ(Read<Server::ServerResponse>(Call("DefineMatchOpponents", define)).errorCode,
              EErrorCodes::SUCCESS);
    Json start = Version();
    start["matchType"] = 0;
    start["selectedOpponent"] = 2;
    // The line-up the tests later send back as StoredLineUp(1); another index here would make
    // their honest ends fail.
    start["selectedLineUp"] = 1;
    auto reply = Read<Server::StartMatchResponse>(Call("StartMatch", start));
    EXPECT_EQ(reply.errorCode, EErrorCodes::SUCCESS) << reply.additionalInfo;
    return reply.matchInfo;
  }

  // Index 1 is the line-up the exhibitions start with, and index 0 serves the tests as the bench.
  // The at() throws if the player has no line-up at that index.
  std::vector<std::string> StoredLineUp(size_t index) {
    auto reply = Read<Server::PlayerDataLineUpsErrorResponse>(Call("GetPlayerLineUps", Version()));
    return reply.playerLineUps.LineUps.at(index).Units;
  }

  // The player's stored record, as the opponents' answer shows it.
  Server::PlayerStats Stored() {
    Json get = Version();
    get["matchType"] = 0;
    return Read<Server::GetMatchOpponentsResponse>(Call("GetMatchOpponents", get)).playerStats;
  }

  // The parameters set the goals of the first half; the second half is fixed at 1:0 for the
  // player. The final score is therefore playerGoals + 1 to opponentGoals: 2 and 1 give 3:1, a
  // victory; 0 and 1 give 1:1, a draw; 0 and 2 give 1:2, a defeat.
  Json EndRequest(int32_t matchId, const std::vector<std::string>& first,
                  const std::vector<std::string>& second, int playerGoals, int opponentGoals) {
    Json end = Version();
    end["matchId"] = matchId;
    // A braced list becomes a JSON object when each of its elements is a pair that begins with a
    // string, so new entries must keep that form or the whole turns into an array.
    end["firstTimeStats"] = {{"playerGoals", playerGoals},
                             {"opponentGoals", opponentGoals},
                             {"playerLineUp", {{"Formation", "FINST01"}, {"Units", first}}}};
    end["secondTimeStats"] = {{"playerGoals", 1},
                              {"opponentGoals", 0},
                              {"playerLineUp", {{"Formation", "FINST01"}, {"Units", second}}}};
    return end;
  }
};

TEST_F(MatchFunctionsTest, AMatchItHandedOutEndsOnceAndIsRecorded) {
  Server::MatchInfo match = StartExhibition();
  // Read after the start, so that the differences checked below come from the end of the match
  // alone.
  const Server::PlayerStats before = Stored();
  EXPECT_EQ(match.matchStatus, Server::EMatchStatus::STARTED);
  EXPECT_EQ(match.playerLineUp.units.size(), 11u);
  EXPECT_EQ(match.opponentLineUp.units.size(), 24u);

  std::vector<std::string> lineUp = StoredLineUp(1);
  // Three substitutes from the squad (units of line-up 0) at half time.
  std::vector<std::string> second = lineUp;
  const std::vector<std::string> bench = StoredLineUp(0);
  // Three is the most the server takes; the next test brings in four and is refused. The bench
  // units must differ from those left in the line-up, as a unit may not be named twice.
  for (int i = 0; i < 3; ++i) second[static_cast<size_t>(i)] = bench[static_cast<size_t>(i)];

  auto ended = Read<Server::EndMatchResponse>(
      Call("EndMatch", EndRequest(match.matchId, lineUp, second, 2, 1)));
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
  // 2 + 1 against 1 + 0 is 3:1.
  EXPECT_EQ(ended.matchResult, Server::EMatchResult::VICTORY);
  EXPECT_EQ(ended.matchType, Server::EMatchType::EXIBITION);
  EXPECT_EQ(Stored().victories, before.victories + 1);
  EXPECT_EQ(Stored().defeats, before.defeats);

  // The same match cannot be ended twice.
  auto again = Read<Server::EndMatchResponse>(
      Call("EndMatch", EndRequest(match.matchId, lineUp, second, 2, 1)));
  EXPECT_EQ(again.errorCode, EErrorCodes::INVALID_MATCH_ID);
  // Still one more than before, not two: the refused repeat counted nothing.
  EXPECT_EQ(Stored().victories, before.victories + 1);
}

// The cases share one match. Each spoils a request that would otherwise be accepted, so the
// expected code can be put down to that one change.
TEST_F(MatchFunctionsTest, ATamperedEndIsRefusedAndChangesNothing) {
  Server::MatchInfo match = StartExhibition();
  const std::vector<std::string> lineUp = StoredLineUp(1);
  const std::vector<std::string> bench = StoredLineUp(0);
  struct Case {
    const char* name;
    // Edits the finished request in place. The lambdas that capture by reference use lineUp and
    // bench, which must outlive the case list.
    std::function<void(Json&)> tamper;
    EErrorCodes code;
  };
  const std::vector<Case> cases = {
      {"more goals than a half's plays", [](Json& r) { r["firstTimeStats"]["playerGoals"] = 16; },
       EErrorCodes::INVALID_INPUT},
      {"negative goals", [](Json& r) { r["secondTimeStats"]["opponentGoals"] = -1; },
       EErrorCodes::INVALID_INPUT},
      {"a unit the player does not own",
       [](Json& r) { r["secondTimeStats"]["playerLineUp"]["Units"][0] = "NOT_MINE"; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a unit named twice",
       [&](Json& r) { r["firstTimeStats"]["playerLineUp"]["Units"][1] = lineUp[0]; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"four units brought in",
       [&](Json& r) {
         // Indexes 0 to 3 make four changes against the first half, one above the accepted three.
         for (size_t i = 0; i < 4; ++i) r["secondTimeStats"]["playerLineUp"]["Units"][i] = bench[i];
       },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a match id never handed out", [](Json& r) { r["matchId"] = 424242; },
       EErrorCodes::INVALID_MATCH_ID},
      {"a first half with a unit the match did not start with",
       [&](Json& r) { r["firstTimeStats"]["playerLineUp"]["Units"][2] = bench[0]; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a first half without a unit the formation seats",
       [&](Json& r) {
         // Both halves lose the same unit, so the second shows no change against the first and the
         // refusal rests on the empty seat itself. The slot is blanked, not removed, which keeps
         // the list's length.
         r["firstTimeStats"]["playerLineUp"]["Units"][0] = "";
         r["secondTimeStats"]["playerLineUp"]["Units"][0] = "";
       },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"a second half one unit short",
       [&](Json& r) { r["secondTimeStats"]["playerLineUp"]["Units"][3] = ""; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
      {"another owned formation",
       [](Json& r) { r["secondTimeStats"]["playerLineUp"]["Formation"] = "FINST00"; },
       EErrorCodes::INVALID_PLAYER_LINEUP},
  };
  const Server::PlayerStats before = Stored();
  // If one case were wrongly accepted, the match would be over and the cases after it would get
  // INVALID_MATCH_ID, so look at the first failure in the list first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so no tampering leaks into the next. Untouched it would be a 4:0
    // victory, which makes a wrongly accepted request show up in the victories below.
    Json request = EndRequest(match.matchId, lineUp, lineUp, 3, 0);
    c.tamper(request);
    auto reply = Read<Server::EndMatchResponse>(Call("EndMatch", request));
    EXPECT_EQ(reply.errorCode, c.code) << reply.additionalInfo;
    const Server::PlayerStats now = Stored();
    EXPECT_EQ(now.victories, before.victories);
    EXPECT_EQ(now.draws, before.draws);
    EXPECT_EQ(now.defeats, before.defeats);
  }
  // The refusals did not end the match: the honest end is still accepted.
  auto reply = Read<Server::EndMatchResponse>(
      Call("EndMatch", EndRequest(match.matchId, lineUp, lineUp, 0, 2)));
  EXPECT_EQ(reply.errorCode, EErrorCodes::SUCCESS) << reply.additionalInfo;
  // 0 + 1 against 2 + 0 is 1:2, so this end counts as a defeat.
  EXPECT_EQ(Stored().defeats, before.defeats + 1);
}

// The client plays the stored line-up as the formation seats it: with more units stored than
// the formation has usable slots, the last ones stay out of both halves.
TEST_F(MatchFunctionsTest, TheLineUpAsTheFormationSeatsItEndsTheMatch) {
  // A title whose formations seat ten, one fewer than its line-ups hold.
  std::ifstream in("content/server/title.json", std::ios::binary);
  // The path is relative, so the tests must run from the folder that holds "content".
  std::stringstream text;
  text << in.rdbuf();
  Json title = Json::parse(text.str());
  for (Json& formation : title["initialData"]["catalog"]["formations"]) {
    std::string mask = formation["customData"]["positions"];
    // Closes the last usable slot: a mask "0110" would become "0100". Every formation needs at
    // least one '1', because rfind otherwise returns npos, which is no valid index.
    mask[mask.rfind('1')] = '0';
    formation["customData"]["positions"] = mask;
  }
  // Replaces the server that SetUp started; the match has to begin under the changed formations.
  Start(ContentWithTitle(title.dump()));
  Server::MatchInfo match = StartExhibition();
  std::vector<std::string> seated = StoredLineUp(1);
  ASSERT_EQ(seated.size(), 11u);
  seated.pop_back();  // the formation of line-up 1 seats ten
  const std::vector<std::string> bench = StoredLineUp(0);
  std::vector<std::string> second = seated;
  for (size_t i = 0; i < 3; ++i) second[i] = bench[i];
  // The unit left out did not play: bringing it in is one more substitution.
  std::vector<std::string> fourth = second;
  // Index 5 lies outside the three already swapped, so this adds a change instead of replacing
  // one: `fourth` differs from `seated` at 0, 1, 2 and 5.
  fourth[5] = StoredLineUp(1).back();
  EXPECT_EQ(Read<Server::EndMatchResponse>(
                Call("EndMatch", EndRequest(match.matchId, seated, fourth, 0, 0)))
                .errorCode,
            EErrorCodes::INVALID_PLAYER_LINEUP);
  // Same match id as the refused request, so this also shows that the refusal left the match open.
  auto ended = Read<Server::EndMatchResponse>(
      Call("EndMatch", EndRequest(match.matchId, seated, second, 0, 0)));
  EXPECT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
}

// The player's own card beside the opponents and in the match carries the name the player chose.
TEST_F(MatchFunctionsTest, ThePlayersStatsCarryTheNameThePlayerChose) {
  EXPECT_EQ(StartExhibition().playerStats.name, "Me FC");  // the title's, before a name is set
  bool named = false;
  backend_->UpdateUserTitleDisplayName(
      {"Coach9"}, [&](const sdk::backend::UpdateUserTitleDisplayNameResult&) { named = true; },
      [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
  // The answer reaches the callbacks through the pump. `named` is set by the success callback
  // alone, so the ASSERT below also catches the case where neither callback ran.
  transport_.Pump();
  ASSERT_TRUE(named);
  EXPECT_EQ(Stored().name, "Coach9");
  // The exhibition started above was never ended; a new start is accepted all the same and takes
  // up the name set in between.
  EXPECT_EQ(StartExhibition().playerStats.name, "Coach9");
}

// Two matches are started and one is ended before the restart, so the next run has to bring back
// both a counted result and an open match.
TEST_F(MatchFunctionsTest, ResultsAndAMatchInProgressCarryOverToTheNextRun) {
  const Server::MatchStatistics before =
      Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version())).matchStatistics;
  Server::MatchInfo first = StartExhibition();
  const std::vector<std::string> lineUp = StoredLineUp(1);
  ASSERT_EQ(Read<Server::EndMatchResponse>(
                Call("EndMatch", EndRequest(first.matchId, lineUp, lineUp, 2, 0)))
                .errorCode,
            EErrorCodes::SUCCESS);
  Server::MatchInfo second = StartExhibition();
  EXPECT_GT(second.matchId, first.matchId);

  Start();  // a second run on the same data folder
  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_EQ(state.matchStatistics.victory, before.victory + 1);
  // One more, though two matches were started: a match enters the total when it ends, not when it
  // starts.
  EXPECT_EQ(state.matchStatistics.total, before.total + 1);
  EXPECT_EQ(state.matchInfo.matchId, second.matchId);
  EXPECT_EQ(state.matchInfo.matchStatus, Server::EMatchStatus::STARTED);

  // The match left in progress can still be ended, once; the first stays ended.
  EXPECT_EQ(Read<Server::EndMatchResponse>(
                Call("EndMatch", EndRequest(first.matchId, lineUp, lineUp, 2, 0)))
                .errorCode,
            EErrorCodes::INVALID_MATCH_ID);
  // 0 + 1 against 1 + 0 is 1:1, the draw counted below.
  EXPECT_EQ(Read<Server::EndMatchResponse>(
                Call("EndMatch", EndRequest(second.matchId, lineUp, lineUp, 0, 1)))
                .errorCode,
            EErrorCodes::SUCCESS);
  state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_EQ(state.matchStatistics.draw, before.draw + 1);
  // The ended match stays in the initial data, marked as ended, rather than being cleared.
  EXPECT_EQ(state.matchInfo.matchStatus, Server::EMatchStatus::ENDED);
  // A new match after the restart does not reuse an id.
  EXPECT_GT(StartExhibition().matchId, second.matchId);
}

// No opponents have been defined since SetUp, so even index 0 names no offer. The line-up sent is
// a valid one, which leaves the opponent as the reason for the refusal.
TEST_F(MatchFunctionsTest, StartIsRefusedWithoutOffersOrForAnUnknownLineUp) {
  Json start = Version();
  start["matchType"] = 0;
  start["selectedOpponent"] = 0;
  start["selectedLineUp"] = 1;
  EXPECT_EQ(Read<Server::StartMatchResponse>(Call("StartMatch", start)).errorCode,
            EErrorCodes::INVALID_OPPONENT);
  Json define = Version();
  // The player has no line-up at this index.
  define["activeLineUp"] = 9;
  define["matchType"] = 0;
  EXPECT_EQ(Read<Server::ServerResponse>(Call("DefineMatchOpponents", define)).errorCode,
            EErrorCodes::INVALID_PLAYER_LINEUP);
}

TEST_F(MatchFunctionsTest, ASquadAboveTheLimitOfTheLevelStartsNoMatch) {
  // The shipped squad at level 1, whose limit is lower than the squad.
  std::ifstream file("content/server/title.json", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  Json title = Json::parse(text.str());
  title["initialData"]["userProgression"]["level"] = 1;
  Start(ContentWithTitle(title.dump()), "crowded-squad");

  Json define = Version();
  define["activeLineUp"] = 1;
  define["matchType"] = 0;
  // The squad's size does not stand in the way here: opponents are still offered, and the limit is
  // enforced at the start of the match.
  ASSERT_EQ(Read<Server::ServerResponse>(Call("DefineMatchOpponents", define)).errorCode,
            EErrorCodes::SUCCESS);
  // Guards the premise. If the shipped squad shrank to the limit of level 1 or below, the refusal
  // expected next would no longer be due.
  ASSERT_GT(title["initialData"]["inventory"]["units"].size(),
            static_cast<size_t>(FormulasManager::CalculateSquadLimit(1)));
  Json start = Version();
  start["matchType"] = 0;
  start["selectedOpponent"] = 0;
  start["selectedLineUp"] = 1;
  auto refused = Read<Server::StartMatchResponse>(Call("StartMatch", start));
  // The answer for a squad that is larger than the inventory's limit.
  EXPECT_EQ(refused.errorCode, EErrorCodes::PLAYER_INVENTORY_TOO_SMALL);
  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_NE(state.matchInfo.matchStatus, Server::EMatchStatus::STARTED);
}

TEST_F(MatchFunctionsTest, TheFirstMatchGivesTheFirstBoxOnceAsTheResumeReward) {
  std::ifstream file("content/server/title.json", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  Json title = Json::parse(text.str());
  // Set together with newPlayersPlayTutorial_ and before Start, so that the player begins with the
  // first match still to play.
  title["initialData"]["playerInitialized"]["shouldPlayFirstMatch"] = true;
  newPlayersPlayTutorial_ = true;  // the first box belongs to the tutorial's first match
  Start(ContentWithTitle(title.dump()), "first-match");
  auto read =
      Server::ParseRecord<Server::RewardInfo>(title["initialData"]["titleData"]["gachas"][0]);
  ASSERT_TRUE(read.Ok());
  Server::RewardInfo firstBox = read.Value();
  ASSERT_EQ(firstBox.type, Server::ERewardType::BOXED_GACHA);
  // The title's record holds a pick; the box the match hands out holds none, the rest as is.
  auto titleBox = firstBox.ReadDataAs<Server::BoxedGachaInfo>();
  ASSERT_TRUE(titleBox.Ok());
  Server::BoxedGachaInfo unopened = titleBox.Value();
  // Without a pick in the title's record, clearing it would change nothing and the comparison
  // could not show that the server leaves it out.
  ASSERT_FALSE(unopened.awardedUnitsUIIndexes.empty());
  unopened.awardedUnitsUIIndexes.clear();
  // The data is compared as text further down, so the expected box is written from its record by
  // ToJsonText instead of keeping the title's own spelling.
  firstBox.data = Server::ToJsonText(unopened);

  std::vector<int> boxes;
  for (int match = 0; match < 2; ++match) {
    Server::MatchInfo started = StartExhibition();
    std::vector<std::string> lineUp = StoredLineUp(1);
    auto ended = Read<Server::EndMatchResponse>(
        Call("EndMatch", EndRequest(started.matchId, lineUp, lineUp, 1, 0)));
    ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
    int count = 0;
    for (const Server::RewardInfo& reward : ended.rewards) {
      // Other rewards may come with the box; they are passed over and not checked.
      if (reward.type != Server::ERewardType::BOXED_GACHA) continue;
      ++count;
      EXPECT_EQ(reward.data, firstBox.data);
    }
    boxes.push_back(count);
    EXPECT_FALSE(ended.playerInitialized.shouldPlayFirstMatch);
    // Holds after both matches: the box from the first one has not been picked yet, and the second
    // match does not take the pick away.
    EXPECT_TRUE(ended.playerInitialized.shouldPickFirstBoxGacha);
  }
  // One box from the first match and none from the second, because the first end cleared
  // shouldPlayFirstMatch.
  EXPECT_EQ(boxes, (std::vector<int>{1, 0}));
  // Kept with the player: the next start brings it back.
  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_EQ(state.resumeRewardInfo.type, Server::ERewardType::BOXED_GACHA);
  EXPECT_EQ(state.resumeRewardInfo.data, firstBox.data);
  EXPECT_TRUE(state.playerInitialized.shouldPickFirstBoxGacha);
}

TEST_F(MatchFunctionsTest, TheFirstBoxWaitsWhileAnotherRewardIsOpen) {
  std::ifstream file("content/server/title.json", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  Json title = Json::parse(text.str());
  title["initialData"]["playerInitialized"]["shouldPlayFirstMatch"] = true;
  // Type 16 reads back as ROULETTE below. The data is JSON held as text inside a string, hence the
  // escaped quotes.
  const Json wheel = {{"type", 16}, {"data", "{\"gachaId\":\"premium_s3\"}"}};
  // The state holds a single resume reward, so a box given now would push out the open wheel.
  title["initialData"]["resumeRewardInfo"] = wheel;
  newPlayersPlayTutorial_ = true;
  Start(ContentWithTitle(title.dump()), "wheel-open");
  Server::MatchInfo started = StartExhibition();
  std::vector<std::string> lineUp = StoredLineUp(1);
  auto ended = Read<Server::EndMatchResponse>(
      Call("EndMatch", EndRequest(started.matchId, lineUp, lineUp, 1, 0)));
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
  for (const Server::RewardInfo& reward : ended.rewards) {
    EXPECT_NE(reward.type, Server::ERewardType::BOXED_GACHA);
  }
  // Stays set although a match was won, so the first match still counts as not played and its box
  // is not lost.
  EXPECT_TRUE(ended.playerInitialized.shouldPlayFirstMatch);
  EXPECT_FALSE(ended.playerInitialized.shouldPickFirstBoxGacha);
  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_EQ(state.resumeRewardInfo.type, Server::ERewardType::ROULETTE);
  // The waiting reward's text must come through the match unchanged.
  EXPECT_EQ(state.resumeRewardInfo.data, wheel["data"].get<std::string>());
}

// An unreadable first box in the title: the match's end is refused and nothing of it is kept.
TEST_F(MatchFunctionsTest, AnUnreadableFirstBoxRefusesTheMatchEndAndKeepsNothing) {
  std::ifstream file("content/server/title.json", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  Json title = Json::parse(text.str());
  // Valid JSON with a value of the wrong kind, so the title itself still loads and the match can
  // start; the fault surfaces when the end of the match needs the box.
  title["initialData"]["titleData"]["gachas"][0]["data"] = "{\"boxedGachaContent\": 7}";
  newPlayersPlayTutorial_ = true;
  Start(ContentWithTitle(title.dump()), "broken-box");
  const Server::GetInitialDataResponse before =
      Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  Server::MatchInfo started = StartExhibition();
  std::vector<std::string> lineUp = StoredLineUp(1);
  auto ended = Read<Server::EndMatchResponse>(
      Call("EndMatch", EndRequest(started.matchId, lineUp, lineUp, 1, 0)));
  EXPECT_EQ(ended.errorCode, EErrorCodes::INVALID_TITLE_DATA);
  auto after = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_TRUE(after.playerInitialized.shouldPlayFirstMatch);
  EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::NONE);
  // The victory was not counted, the flag and the resume reward are untouched, and the match is
  // still running: the end is kept whole or not at all.
  EXPECT_EQ(after.matchStatistics.total, before.matchStatistics.total);
  EXPECT_EQ(after.matchInfo.matchStatus, Server::EMatchStatus::STARTED);
}

// A player started past the tutorial has no first match to play: the shipped title's first
// box goes with the tutorial's chapters, and an exhibition gives no box.
TEST_F(MatchFunctionsTest, APlayerStartedPastTheTutorialGetsNoFirstBox) {
  // The shipped content unchanged, and newPlayersPlayTutorial_ is not set here, unlike in the
  // tests that expect the first match.
  Start("content/server", "past-tutorial");
  auto initial = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_FALSE(initial.playerInitialized.shouldPlayFirstMatch);
  EXPECT_TRUE(initial.pendingTutorials.tutorials.empty());
  Server::MatchInfo started = StartExhibition();
  std::vector<std::string> lineUp = StoredLineUp(1);
  auto ended = Read<Server::EndMatchResponse>(
      Call("EndMatch", EndRequest(started.matchId, lineUp, lineUp, 1, 0)));
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
  // Rewards of other types are allowed, and an empty list passes as well.
  for (const Server::RewardInfo& reward : ended.rewards) {
    EXPECT_NE(reward.type, Server::ERewardType::BOXED_GACHA);
  }
  EXPECT_FALSE(ended.playerInitialized.shouldPickFirstBoxGacha);
  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_EQ(state.resumeRewardInfo.type, Server::ERewardType::NONE);
}

}  // namespace
}  // namespace zq
