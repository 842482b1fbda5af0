// Match, line-up and unit records.
#include "records/match_records.h"

#include <gtest/gtest.h>

#include "tests/records/fixture.h"

namespace zq::Server {
namespace {

using testing_fixtures::Bad;
using testing_fixtures::BadValueCase;
using testing_fixtures::LoadRecordFixture;
using testing_fixtures::RoundTrip;
using testing_fixtures::RoundTripCase;

// As a function-local static, the document is built when a test first asks for it and outlives
// every test that holds a reference into it.
const nlohmann::json& MatchFixture() {
  static const nlohmann::json fixture = LoadRecordFixture("match.json");
  return fixture;
}

class MatchRoundTrip : public testing::TestWithParam<RoundTripCase> {};
TEST_P(MatchRoundTrip, LosesNothing) {
  GetParam().check(MatchFixture().at(GetParam().key));
}

// EndMatchResponse is checked with two entries, and the separate keys keep the generated test
// names distinct. A key without a fixture entry makes at() throw in the test body.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchRoundTrip,
    testing::Values(RoundTrip<StartMatchResponse>("StartMatchResponse"),
                    RoundTrip<GetMatchOpponentsResponse>("GetMatchOpponentsResponse"),
                    RoundTrip<EndMatchRequest>("EndMatchRequest"),
                    RoundTrip<EndMatchResponse>("EndMatchResponse"),
                    RoundTrip<EndMatchResponse>("EndMatchResponseExhibition"),
                    RoundTrip<DefineMatchOpponentsRequest>("DefineMatchOpponentsRequest"),
                    RoundTrip<GetMatchOpponentsRequest>("GetMatchOpponentsRequest"),
                    RoundTrip<StartMatchRequest>("StartMatchRequest"),
                    RoundTrip<SetPlayerLineUpRequest>("SetPlayerLineUpRequest"),
                    RoundTrip<ImproveUnitRequest>("ImproveUnitRequest"),
                    RoundTrip<ImproveUnitResponse>("ImproveUnitResponse"),
                    RoundTrip<PromoteUnitRequest>("PromoteUnitRequest"),
                    RoundTrip<RankUpUnitRequest>("RankUpUnitRequest"),
                    RoundTrip<SellUnitRequest>("SellUnitRequest"),
                    RoundTrip<SetPlayerLineUpErrorResponse>("SetPlayerLineUpErrorResponse")),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.key; });

TEST(MatchRecords, StartedMatchCarriesSeedSidesAndLineUps) {
  StartMatchResponse response;
  ASSERT_TRUE(FromJson(MatchFixture().at("StartMatchResponse"), response).Ok());
  const MatchInfo& match = response.matchInfo;
  EXPECT_EQ(match.matchSeed, 3735928559u);  // above int32: the seed is unsigned
  EXPECT_EQ(match.matchType, EMatchType::LEAGUE);
  EXPECT_EQ(match.matchStatus, EMatchStatus::PRE_MATCH);
  EXPECT_EQ(match.ballControl, EPlayerType::OPPONENT);
  EXPECT_EQ(match.oppoentId, "7F3A21C0DDEE");
  EXPECT_EQ(match.opponentStats.nacionality, "AR");
  // The check on unit 4 depends on this count, so a wrong size must end the test here.
  ASSERT_EQ(match.playerLineUp.units.size(), 11u);
  EXPECT_EQ(match.playerLineUp.units[4].frame, EMetalType::SILVER);
  // Only the presence of the text is checked, because this field is a plain string to the match
  // record and its contents are parsed separately.
  EXPECT_FALSE(match.matchExtraData.empty());

  // Zero is the lowest seed the unsigned field accepts; -1 is refused in the table below. The
  // short text also shows that a match can be read from just two keys.
  MatchInfo zeroSeed;
  ASSERT_TRUE(FromJsonText(R"({"matchSeed": 0, "matchId": 5})", zeroSeed).Ok());
  EXPECT_EQ(zeroSeed.matchSeed, 0u);
}

TEST(MatchRecords, ExhibitionEndCarriesNoExtraResult) {
  EndMatchResponse response;
  ASSERT_TRUE(FromJson(MatchFixture().at("EndMatchResponseExhibition"), response).Ok());
  EXPECT_EQ(response.matchType, EMatchType::EXIBITION);
  EXPECT_EQ(response.matchResult, EMatchResult::DRAW);
  // An empty string marks that there is nothing more to parse. Code that parses this field should
  // test for it first, since FromJsonText reports empty text as an error.
  EXPECT_TRUE(response.matchExtraResult.empty());
  EXPECT_EQ(response.GetErrorCode(), EErrorCodes::SUCCESS);
  EXPECT_FALSE(response.showRateMyAppPopUp);
}

TEST(MatchRecords, RequestsAreSentWithEveryFieldAndTheVersion) {
  EndMatchRequest request;
  request.matchId = 88123;
  request.firstTimeStats.playerGoals = 1;
  // 412.5 has an exact binary form, so the float written here equals the double compared below
  // without a tolerance.
  request.secondTimeStats.playerAreaStats.playerAttackAreaStats.onPlayerPossessionStat = 412.5f;
  request.SetApplicationVersion("1.4.2");
  // Writing goes through the interface on purpose: the call must reach the full EndMatchRequest
  // field list, not just the version held by the base.
  const IServerRequest& base = request;
  // The document is const, so operator[] cannot insert a missing key, and looking one up is
  // undefined. The keys read below must therefore have been written.
  const nlohmann::json argument = base.RecordToJson();
  EXPECT_EQ(argument["ApplicationVersion"], "1.4.2");
  EXPECT_EQ(argument["matchId"], 88123);
  EXPECT_EQ(argument["secondTimeStats"]["playerAreaStats"]["playerAttackAreaStats"]
                    ["onPlayerPossessionStat"],
            412.5);
  // The line-up was never set, yet its list is written as an array and not left out. The key here
  // is "Units" with a capital, while the line-up inside matchInfo uses "units".
  EXPECT_TRUE(argument["firstTimeStats"]["playerLineUp"]["Units"].is_array());
  // The four keys are ApplicationVersion, matchId, firstTimeStats and secondTimeStats. A field
  // added to the request changes this count.
  EXPECT_EQ(argument.size(), 4u);
}

class MatchBadValues : public testing::TestWithParam<BadValueCase> {};
TEST_P(MatchBadValues, AreErrorValues) {
  testing_fixtures::ExpectBadValue(GetParam());
}

// The rows cover range, type and nesting errors. In the line-up row three empty units are accepted
// with their defaults and the fourth has a text level, so the path says units[3]. matchExtraResult
// must be a string even when the server has an object to send, and the number 1 does not pass for
// a boolean.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchBadValues,
    testing::Values(
        Bad<StartMatchResponse>(R"({"matchInfo": {"matchSeed": -1}})",
                                "matchInfo.matchSeed: value -1 out of range for uint32"),
        Bad<StartMatchResponse>(
            R"({"matchInfo": {"playerLineUp": {"units": [{}, {}, {}, {"level": "7"}]}}})",
            "matchInfo.playerLineUp.units[3].level: expected integer, got string"),
        Bad<StartMatchResponse>(R"({"errorCode": "0"})", "errorCode: expected integer, got string"),
        Bad<EndMatchResponse>(R"({"matchExtraResult": {"leagueState": {}}})",
                              "matchExtraResult: expected string, got object"),
        Bad<EndMatchResponse>(R"({"rewards": [{"type": 3, "data": 5}]})",
                              "rewards[0].data: expected string, got integer"),
        Bad<EndMatchResponse>(R"({"showRateMyAppPopUp": "yes"})",
                              "showRateMyAppPopUp: expected boolean, got string"),
        Bad<GetMatchOpponentsResponse>(R"({"opponentData": [{"opponentStats": []}]})",
                                       "opponentData[0].opponentStats: expected object, got array"),
        Bad<ImproveUnitResponse>(
            R"({"playerInitialized": {"isInitialized": 1}})",
            "playerInitialized.isInitialized: expected boolean, got integer")));

}  // namespace
}  // namespace zq::Server
