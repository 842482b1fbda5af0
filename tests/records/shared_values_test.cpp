// The shared value records: rewards and their bodies, claims, progression.
#include "records/shared_values.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "tests/records/fixture.h"

namespace zq::Server {
namespace {

// Parses one JSON sample into SharedSample before each test and checks the records against
// literals, so the indexes and values below are tied to the order and content of
// shared_values.json. A reward keeps its body as text: the first parse stores it, and ReadDataAs
// parses it again as the type the caller names, so a wrong body shows up there and not in SetUp.
// Claims are checked as set keys, where equality and hash have to agree.
struct SharedSample {
  std::vector<RewardInfo> rewards;
  UserProgression userProgression;
  LineUp lineUp;
  PopulatedLineUp populatedLineUp;
  PlayerStats playerStats;
  Schedule schedule;
  PlayerInitialized playerInitialized;
  PendingClaimsPoco pendingClaims;

  ZQ_RECORD(SharedSample, ZQ_FIELD(rewards), ZQ_FIELD(userProgression), ZQ_FIELD(lineUp),
            ZQ_FIELD(populatedLineUp), ZQ_FIELD(playerStats), ZQ_FIELD(schedule),
            ZQ_FIELD(playerInitialized), ZQ_FIELD(pendingClaims))
};

class SharedValues : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can index rewards
    // and claims without checking that the sample loaded.
    ASSERT_TRUE(FromJson(testing_fixtures::LoadRecordFixture("shared_values.json"), sample_).Ok());
  }
  SharedSample sample_;
};

TEST_F(SharedValues, RoundTripsTheSample) {
  SharedSample again;
  testing_fixtures::ExpectRoundTrip(testing_fixtures::LoadRecordFixture("shared_values.json"),
                                    again);
  // Keys left out of the reply are written back with their defaults.
  EXPECT_EQ(ToJson(sample_)["pendingClaims"]["claims"][2]["dynamicClaimsToShow"],
            nlohmann::json::array());
  EXPECT_EQ(sample_.playerStats.nacionality, "ES");
  // The value is far above the int32 maximum of 2147483647, so the field has to hold 64 bits.
  EXPECT_EQ(sample_.schedule.end, 1767830400000);
  EXPECT_EQ(sample_.lineUp.Units.size(), 3u);
  EXPECT_TRUE(sample_.playerInitialized.shouldPickFirstBoxGacha);
}

TEST_F(SharedValues, RewardBodiesAreReadInASecondStepByType) {
  const Result<Currency> currency = sample_.rewards[0].ReadDataAs<Currency>();
  ASSERT_TRUE(currency.Ok());
  EXPECT_EQ(currency->Id, "HC");
  EXPECT_EQ(currency->Amount, 250);
  EXPECT_EQ(currency->Clone().Amount, 250);

  // The same body read as a unit is a unit with default fields, not an error.
  const Result<Unit> notAUnit = sample_.rewards[0].ReadDataAs<Unit>();
  // Ok() says only that the text parsed, so a caller has to pick the body type from the reward's
  // type and cannot find it by trying one after another.
  ASSERT_TRUE(notAUnit.Ok());
  EXPECT_TRUE(notAUnit->unitId.empty());
  EXPECT_EQ(notAUnit->level, 0);

  const Result<Unit> unit = sample_.rewards[1].ReadDataAs<Unit>();
  ASSERT_TRUE(unit.Ok());
  // Frame and metal share one enum; different values in the sample make a swap of the two fields
  // fail here.
  EXPECT_EQ(unit->frame, EMetalType::SILVER);
  EXPECT_EQ(unit->metal, EMetalType::BRONZE);
  EXPECT_EQ(sample_.rewards[2].ReadDataAs<UserXpRewardnfo>()->xp, 90);
  EXPECT_EQ(sample_.rewards[3].ReadDataAs<FansRewardInfo>()->fans, 35);

  // A reward type this client does not know keeps its number; its empty body is an error value.
  EXPECT_EQ(static_cast<int32_t>(sample_.rewards[4].type), 19);
  EXPECT_FALSE(sample_.rewards[4].ReadDataAs<Currency>().Ok());
}

TEST_F(SharedValues, WrongBodyIsAnErrorValue) {
  RewardInfo reward{ERewardType::CURRENCY, R"({"Id": "CR", "Amount": "lots"})"};
  const Result<Currency> currency = reward.ReadDataAs<Currency>();
  ASSERT_FALSE(currency.Ok());
  // The path starts at Amount, with no rewards index before it, because the body is parsed on its
  // own.
  EXPECT_EQ(currency.Error().ToString(), "Amount: expected integer, got string");
}

TEST_F(SharedValues, ClaimsAreEqualByIdAndGroup) {
  const auto& claims = sample_.pendingClaims.claims;
  ASSERT_EQ(claims.size(), 3u);
  EXPECT_NE(claims[0], claims[1]);  // same id, different groups
  Claim sameAsFirst = claims[0];
  sameAsFirst.dynamicClaimsToShow.clear();
  EXPECT_EQ(sameAsFirst, claims[0]);
  EXPECT_EQ(sameAsFirst.Hash(), claims[0].Hash());
  std::unordered_set<Claim, ClaimHash> set(claims.begin(), claims.end());
  set.insert(sameAsFirst);
  // The fourth insert differs from claims[0] only in its cleared list, which equality and hash
  // ignore, so the set refuses it and stays at 3.
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(Claim{}.Hash(), 0u);
  EXPECT_EQ(claims[0].ToString(),
            "Id: gacha_daily, GroupName: Gacha, DynamicClaimsToShow: [\"gacha_timed\"]");
}

TEST_F(SharedValues, ProgressionTextForm) {
  EXPECT_EQ(ToText(sample_.userProgression),
            "Level: 12, CurrentXp: 340, MaxXp: 1200, CurrencyRewardMultiplier: 1.25");
}

}  // namespace
}  // namespace zq::Server
