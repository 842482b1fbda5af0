// League and tour records, and the league extra data carried as JSON text by match records.
#include <gtest/gtest.h>

#include "records/league_records.h"
#include "records/match_records.h"
#include "records/tour_records.h"
#include "tests/records/fixture.h"

namespace zq::Server {
namespace {

using testing_fixtures::Bad;
using testing_fixtures::BadValueCase;
using testing_fixtures::RoundTrip;
using testing_fixtures::RoundTripCase;

// The JSON file is loaded on the first call and kept for the rest of the run, so tests share one
// document and must only read it. Because the reference is const, a lookup with at() on a missing
// key throws and fails the test instead of adding an empty entry.
const nlohmann::json& LeagueTourFixture() {
  static const nlohmann::json fixture = testing_fixtures::LoadRecordFixture("league_tour.json");
  return fixture;
}

class LeagueTourRoundTrip : public testing::TestWithParam<RoundTripCase> {};
// The parameter carries both the key of the fixture entry and the check for its record type, so
// this one body serves every row below.
TEST_P(LeagueTourRoundTrip, LosesNothing) {
  GetParam().check(LeagueTourFixture().at(GetParam().key));
}

// Each key picks a fixture entry and also names the test, so keys must be unique and made of
// letters, digits and underscores, as gtest demands. That is why LeagueEnrollResponse appears
// twice with different keys. A new row needs a matching entry in the fixture file.
INSTANTIATE_TEST_SUITE_P(
    Table, LeagueTourRoundTrip,
    testing::Values(RoundTrip<LeaguesConfiguration>("LeaguesConfiguration"),
                    RoundTrip<LeagueEnrollRequest>("LeagueEnrollRequest"),
                    RoundTrip<LeagueEnrollResponse>("LeagueEnrollResponse"),
                    RoundTrip<LeagueEnrollResponse>("LeagueEnrollResponseNotActive"),
                    RoundTrip<LeagueReRollOpponentsRequest>("LeagueReRollOpponentsRequest"),
                    RoundTrip<LeagueReRollOpponentsResponse>("LeagueReRollOpponentsResponse"),
                    RoundTrip<FinishLeagueResponse>("FinishLeagueResponse"),
                    RoundTrip<GetLeagueRewardsResponse>("GetLeagueRewardsResponse"),
                    RoundTrip<LeagueMatchExtraData>("LeagueMatchExtraData"),
                    RoundTrip<LeagueOpponentsExtraData>("LeagueOpponentsExtraData"),
                    RoundTrip<EndMatchLeagueExtraDataResponse>("EndMatchLeagueExtraDataResponse"),
                    RoundTrip<Tour>("Tour"), RoundTrip<ToursState>("ToursState"),
                    RoundTrip<RestartTourRequest>("RestartTourRequest"),
                    RoundTrip<RestarTourResult>("RestarTourResult"),
                    RoundTrip<GetAvailableToursErrorResponse>("GetAvailableToursErrorResponse")),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.key; });

TEST(LeagueRecords, NotActiveReplyCarriesTheCurrentLeagues) {
  LeagueEnrollResponse response;
  ASSERT_TRUE(FromJson(LeagueTourFixture().at("LeagueEnrollResponseNotActive"), response).Ok());
  EXPECT_EQ(response.GetErrorCode(), EErrorCodes::LEAGUE_NOT_ACTIVE);
  // This has to stop the test on a mismatch, because the next lines index element 1 and would read
  // past the end of a shorter vector.
  ASSERT_EQ(response.ErrorInfo._leaguesData.size(), 2u);
  EXPECT_EQ(response.ErrorInfo._leaguesData[1].LeagueConfiguration.tier, "silver");
  // The second league has an empty state: the player is not enrolled there.
  EXPECT_TRUE(response.ErrorInfo._leaguesData[1].LeagueState.id.empty());
  // The success part is still a member of a failed reply, only with an empty league id, so the
  // error code has to be read first.
  EXPECT_TRUE(response.SuccessInfo.leagueState.id.empty());
}

TEST(LeagueRecords, StatesCompareRewardArraysByValue) {
  const nlohmann::json& stateJson =
      LeagueTourFixture().at("LeagueMatchExtraData").at("LeagueState");
  // Two objects are filled from the same JSON so that their reward vectors hold equal contents at
  // different addresses. A comparison by address would fail below.
  LeagueState first;
  LeagueState second;
  ASSERT_TRUE(FromJson(stateJson, first).Ok());
  ASSERT_TRUE(FromJson(stateJson, second).Ok());
  // The steps below call back() and pop_back(), which are undefined on an empty vector, and the
  // comparison by value would prove little without elements.
  ASSERT_FALSE(first.defaultRewards.empty());
  EXPECT_TRUE(first == second);  // separately read, equal reward arrays
  EXPECT_EQ(first.Hash(), second.Hash());
  LeagueState copy = first;
  EXPECT_TRUE(copy == first);
  EXPECT_EQ(copy.Hash(), first.Hash());
  // The length stays the same and only one element's text grows by a space. The copy must own its
  // rewards; if it shared them with first, both would change and still compare equal.
  copy.defaultRewards.back().data += " ";
  EXPECT_FALSE(copy == first);
  // Starting again from first undoes the text change, so the shorter array is the only difference
  // tested next.
  copy = first;
  copy.defaultRewards.pop_back();
  EXPECT_FALSE(copy == first);
  first.defaultRewards.clear();
  second.defaultRewards.clear();
  EXPECT_TRUE(first == second);
  EXPECT_EQ(first.Hash(), second.Hash());
  // With both arrays empty, the single scalar must decide the comparison. No hash is compared
  // here, since unequal values may share one.
  second.fans += 1;
  EXPECT_FALSE(first == second);
}

// The extra data sits in the match record as a string, so reading the record does not check what
// is inside it. ParseJsonText takes the type from its template argument, not from matchType, so
// the caller has to choose the type that fits the match.
TEST(LeagueRecords, MatchExtraDataIsReadInASecondStep) {
  MatchInfo match;
  match.matchType = EMatchType::LEAGUE;
  // dump() turns the fixture object into the text that the string field holds.
  match.matchExtraData = LeagueTourFixture().at("LeagueMatchExtraData").dump();
  const Result<LeagueMatchExtraData> extra =
      ParseJsonText<LeagueMatchExtraData>(match.matchExtraData);
  // The result holds either a value or an error, so success is settled before the arrow operator
  // reaches into the value.
  ASSERT_TRUE(extra.Ok());
  EXPECT_EQ(extra->LeagueState.id, "league_s3_gold");
  EXPECT_EQ(extra->LeagueRequirements.maxUnit.metal, EMetalType::GOLD);

  EndMatchResponse end;
  end.matchExtraResult = LeagueTourFixture().at("EndMatchLeagueExtraDataResponse").dump();
  const Result<EndMatchLeagueExtraDataResponse> endExtra =
      ParseJsonText<EndMatchLeagueExtraDataResponse>(end.matchExtraResult);
  ASSERT_TRUE(endExtra.Ok());
  // The total of 1235 fans lies past the 1200 needed by the completed milestone.
  EXPECT_EQ(endExtra->leagueState.fans, 1235);
  EXPECT_EQ(endExtra->milestoneCompleted.accumulatedFansNeeded, 1200);
  EXPECT_EQ(endExtra->previousLeagueData.baseFansGain, 20);

  const Result<LeagueOpponentsExtraData> opponents = ParseJsonText<LeagueOpponentsExtraData>(
      LeagueTourFixture().at("LeagueOpponentsExtraData").dump());
  ASSERT_TRUE(opponents.Ok());
  EXPECT_EQ(opponents->difficulties.back(), OpponentDifficulty::VeryHard);

  // The text ends right after the colon, so it is a syntax error. It comes back as an error value
  // with no field path in front, since no field was reached.
  const Result<LeagueMatchExtraData> broken =
      ParseJsonText<LeagueMatchExtraData>("{\"LeagueState\":");
  ASSERT_FALSE(broken.Ok());
  EXPECT_EQ(broken.Error().ToString(), "invalid JSON text");
}

TEST(TourRecords, UnlockKeysByDifficulty) {
  struct Row {
    ETourDifficulty difficulty;
    const char* key;
  };
  for (const Row& row : {Row{ETourDifficulty::BEGINNER, "ToursEncounter1"},
                         Row{ETourDifficulty::EASY, "ToursEncounter2"},
                         Row{ETourDifficulty::MEDIUM, "ToursEncounter3"},
                         Row{ETourDifficulty::HARD, "ToursEncounter4"}}) {
    // GetUnlockKey returns a Result because a difficulty can hold a number that no enumerator
    // names; Value() is read only after Ok().
    const Result<std::string> key = TourEncounter::GetUnlockKey(row.difficulty);
    ASSERT_TRUE(key.Ok());
    EXPECT_EQ(key.Value(), row.key);
  }
  // The cast builds such a number. Reading JSON keeps unnamed enumeration values, so one can
  // arrive here from a reply and must give an error, not a key.
  const Result<std::string> outOfRange =
      TourEncounter::GetUnlockKey(static_cast<ETourDifficulty>(4));
  ASSERT_FALSE(outOfRange.Ok());
  EXPECT_EQ(outOfRange.Error().path, "pDifficulty");
  // ToString() joins the path and the message with a colon, while the path alone names the
  // parameter at fault.
  EXPECT_EQ(outOfRange.Error().ToString(), "pDifficulty: tour difficulty 4 out of range");

  // The encounter id is the tour id followed by the unlock key of the difficulty: "T1" and
  // "ToursEncounter3" for MEDIUM.
  TourFullId stage{"T1", ETourDifficulty::MEDIUM, 3};
  EXPECT_EQ(stage.GetTourEncounterId().Value(), "T1ToursEncounter3");
  // A value below the range fails as well, and the error from the key lookup reaches the caller of
  // GetTourEncounterId.
  stage.difficulty = static_cast<ETourDifficulty>(-1);
  EXPECT_FALSE(stage.GetTourEncounterId().Ok());
}

TEST(TourRecords, AvailableToursUseTheServersSpelling) {
  GetAvailableToursErrorResponse response;
  ASSERT_TRUE(FromJson(LeagueTourFixture().at("GetAvailableToursErrorResponse"), response).Ok());
  EXPECT_EQ(response.toursstate.playedStages.size(), 4u);
  EXPECT_EQ(response.availableTours[1].type, ETourType::CREDITS);
  EXPECT_EQ(response.availableTours[0].encounters[3].difficulty, ETourDifficulty::HARD);
  // "toursState" (capital S) is not the key of this reply.
  ASSERT_TRUE(FromJsonText(R"({"toursState": {"playedStages": [{}]}})", response).Ok());
  // The same response held four played stages before this read. They are gone because a successful
  // read replaces the whole target: an absent key gives the default, not the earlier value.
  EXPECT_TRUE(response.toursstate.playedStages.empty());
}

class LeagueTourBadValues : public testing::TestWithParam<BadValueCase> {};
TEST_P(LeagueTourBadValues, AreErrorValues) {
  testing_fixtures::ExpectBadValue(GetParam());
}

// Each row pairs a JSON text with the exact error expected. Paths join members with dots and give
// array positions from zero, so the bad second entry of difficulties is reported as
// difficulties[1]. A fraction such as 1.5 is refused for an integer field, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Table, LeagueTourBadValues,
    testing::Values(
        Bad<LeaguesConfiguration>(
            R"({"leagues": [{"LeagueConfiguration": {"milestones": [{"accumulatedFansNeeded": "9"}]}}]})",
            "leagues[0].LeagueConfiguration.milestones[0].accumulatedFansNeeded: expected "
            "integer, got string"),
        Bad<LeaguesConfiguration>(R"({"showFirstTimePopUp": "true"})",
                                  "showFirstTimePopUp: expected boolean, got string"),
        Bad<LeagueEnrollResponse>(R"({"SuccessInfo": {"leagueState": {"fansMultiplier": "x"}}})",
                                  "SuccessInfo.leagueState.fansMultiplier: expected number, got "
                                  "string"),
        Bad<LeagueOpponentsExtraData>(R"({"difficulties": [0, "Hard"]})",
                                      "difficulties[1]: expected integer, got string"),
        Bad<Tour>(R"({"durationInSeconds": 1.5})",
                  "durationInSeconds: expected integer, got number"),
        Bad<GetAvailableToursErrorResponse>(R"({"availableTours": [{"encounters": {}}]})",
                                            "availableTours[0].encounters: expected array, got "
                                            "object")));

}  // namespace
}  // namespace zq::Server
