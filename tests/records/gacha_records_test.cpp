// Gacha records: descriptions, timers, and the gacha functions' requests and replies.
#include "records/gacha_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/records/fixture.h"

namespace zq::Server {
namespace {

using testing_fixtures::Bad;
using testing_fixtures::BadValueCase;
using testing_fixtures::RoundTrip;
using testing_fixtures::RoundTripCase;

// The static local is parsed on the first call and then shared by the tests here. It is handed out
// as const, so one test can't change the data that another reads.
const nlohmann::json& GachaFixture() {
  static const nlohmann::json fixture = testing_fixtures::LoadRecordFixture("gacha.json");
  return fixture;
}

class GachaRoundTrip : public testing::TestWithParam<RoundTripCase> {};
// The key does double duty: it picks the entry of the fixture file and names the test case. at()
// throws on a key the file lacks, so a missing entry fails its case instead of passing on an empty
// object.
TEST_P(GachaRoundTrip, LosesNothing) {
  GetParam().check(GachaFixture().at(GetParam().key));
}

// RoundTrip hides each record type inside a function object, which lets unrelated types share one
// table. The last argument names the cases by their key, so keys must be unique and hold only
// characters valid in a test name; plain type names meet both.
INSTANTIATE_TEST_SUITE_P(
    Table, GachaRoundTrip,
    testing::Values(RoundTrip<RouletteGachaInfo>("RouletteGachaInfo"),
                    RoundTrip<BoxedGachaInfo>("BoxedGachaInfo"),
                    RoundTrip<PremiumGachaInfo>("PremiumGachaInfo"),
                    RoundTrip<TimedGachaInfo>("TimedGachaInfo"),
                    RoundTrip<TieredGachaInfo>("TieredGachaInfo"),
                    RoundTrip<TimedReward>("TimedReward"),
                    RoundTrip<CollectGachaRequest>("CollectGachaRequest"),
                    RoundTrip<TieredGachaRequest>("TieredGachaRequest"),
                    RoundTrip<CollectGachaResponse>("CollectGachaResponse"),
                    RoundTrip<StopGachaRequest>("StopGachaRequest"),
                    RoundTrip<StopGachaResponse>("StopGachaResponse"),
                    RoundTrip<CollectGachaItemRequest>("CollectGachaItemRequest"),
                    RoundTrip<CollectGachaItemResponse>("CollectGachaItemResponse"),
                    RoundTrip<CompleteGachaRequest>("CompleteGachaRequest"),
                    RoundTrip<CompleteGachaResponse>("CompleteGachaResponse"),
                    RoundTrip<RefillGachaRequest>("RefillGachaRequest"),
                    RoundTrip<RefillGachaResponse>("RefillGachaResponse"),
                    RoundTrip<DoubleRewardRequest>("DoubleRewardRequest"),
                    RoundTrip<DoubleRewardResponse>("DoubleRewardResponse"),
                    RoundTrip<GetExtraBoxedGachaRequest>("GetExtraBoxedGachaRequest"),
                    RoundTrip<GetExtraBoxedGachaResponse>("GetExtraBoxedGachaResponse"),
                    RoundTrip<EndBoxedGachaResponse>("EndBoxedGachaResponse"),
                    RoundTrip<RegisterBoxedGachaCardPullIndexRequest>(
                        "RegisterBoxedGachaCardPullIndexRequest")),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.key; });

TEST(GachaRecords, WheelStopsWhereTheServerSaysEvenOnAWorstItem) {
  CollectGachaResponse response;
  ASSERT_TRUE(FromJson(GachaFixture().at("CollectGachaResponse"), response).Ok());
  const RouletteGachaInfo& wheel = response.rouletteInfo;
  EXPECT_EQ(wheel.gachaId, "roulette_daily");  // from the GachaInfo base
  EXPECT_EQ(wheel.state, ERouletteState::WaitingToStop);
  const auto& worst = wheel.worstItemIndex;
  // The result index must be among the worst ones, otherwise the fixture would not show that an
  // unlucky result is kept as sent.
  EXPECT_NE(std::find(worst.begin(), worst.end(), wheel.resultItemIndex), worst.end());
  // Guards the indexing below. The cast also catches a negative index, which turns into a huge
  // unsigned number and fails the comparison.
  ASSERT_LT(static_cast<std::size_t>(wheel.resultItemIndex), wheel.items.size());
  // An item carries its content as data whose type depends on the reward, so the reader names the
  // type it expects and gets a result to check before use.
  const Result<Currency> prize = wheel.items[wheel.resultItemIndex].ReadDataAs<Currency>();
  ASSERT_TRUE(prize.Ok());
  EXPECT_EQ(prize->Id, "EN");
  EXPECT_EQ(wheel.doublerRewardState.state, EDoublerRewardState::CanBeDoubled);
  EXPECT_EQ(ToText(wheel.priceConfiguration), "PriceBase: 10, MaxBase: 80, PriceMod: 1.5");
  EXPECT_EQ(response.extraInfo, "opened-from-home");
}

TEST(GachaRecords, TieredContractWithEqualFramesIsASingleFrameTier) {
  TieredGachaInfo tiered;
  ASSERT_TRUE(FromJson(GachaFixture().at("TieredGachaInfo"), tiered).Ok());
  // Fatal, because the gold tier is taken by position as the third entry.
  ASSERT_EQ(tiered.tieredGachaContracts.size(), 3u);
  EXPECT_EQ(tiered.type, EUnitType::FORWARD);
  const TieredGachaContract& gold = tiered.tieredGachaContracts[2];
  EXPECT_EQ(gold.minFrame, gold.maxFrame);
  EXPECT_EQ(gold.minFrame, EMetalType::GOLD);
  // The time is far above the int32 limit of 2147483647, so this also shows that the field is read
  // at full width.
  EXPECT_EQ(tiered.time.end, 1767830400000);
}

TEST(GachaRecords, GachaInfoReadFromARewardBody) {
  // Title data carries each gacha as a RewardInfo whose data is the gacha info of its kind.
  RewardInfo reward{ERewardType::BOXED_GACHA, GachaFixture().at("BoxedGachaInfo").dump()};
  // The body was stored as JSON text by dump(), so this parses it a second time, now as the
  // requested type.
  const Result<BoxedGachaInfo> box = reward.ReadDataAs<BoxedGachaInfo>();
  ASSERT_TRUE(box.Ok());
  EXPECT_EQ(box->boxedGachaContent.size(), 9u);
  // The braces make a list with the single element 4, not a vector of four zeros.
  EXPECT_EQ(box->awardedUnitsUIIndexes, std::vector<int32_t>{4});
  EXPECT_TRUE(box->hasFreePulls);
}

TEST(GachaRecords, TieredRequestWritesItsBaseFieldsFirst) {
  TieredGachaRequest request;
  request.gachaId = "tiered_fw";
  request.gachaConfiguration = std::string(EGachaConfigurationConstClass::TIERED);
  request.contractQuality = 2;
  // The text is compared whole, so field order, quoting and spacing are all fixed: the two shared
  // gacha fields come before contractQuality.
  EXPECT_EQ(ToText(request),
            "{ gachaId: \"tiered_fw\", gachaConfiguration: \"Tiered\", contractQuality: 2 }");
}

class GachaBadValues : public testing::TestWithParam<BadValueCase> {};
// The error has to come back as a value; an exception from the reader fails the case too.
TEST_P(GachaBadValues, AreErrorValues) {
  testing_fixtures::ExpectBadValue(GetParam());
}

// The enum fields type and newState take integers, so the name "CURRENCY" is refused, as is a
// timestamp in quotes, which is not converted. In the third case the message names cost.Amount and
// not the null gachaId beside it. 99999999999 fits a 64-bit integer but not the int32 field, so it
// gives a range error and not a type error.
INSTANTIATE_TEST_SUITE_P(
    Table, GachaBadValues,
    testing::Values(
        Bad<CollectGachaResponse>(R"({"rouletteInfo": {"items": [{"type": "CURRENCY"}]}})",
                                  "rouletteInfo.items[0].type: expected integer, got string"),
        Bad<CollectGachaResponse>(R"({"rouletteInfo": {"bestItemIndex": [0, 1.5]}})",
                                  "rouletteInfo.bestItemIndex[1]: expected integer, got number"),
        Bad<CollectGachaResponse>(
            R"({"rouletteInfo": {"gachaId": null, "cost": {"Amount": true}}})",
            "rouletteInfo.cost.Amount: expected integer, got boolean"),
        Bad<GetExtraBoxedGachaResponse>(R"({"extraUnits": [{"star": 99999999999}]})",
                                        "extraUnits[0].star: value 99999999999 out of range for "
                                        "int32"),
        Bad<TimedReward>(R"({"startTime": "1767300000000"})",
                         "startTime: expected integer, got string"),
        Bad<StopGachaResponse>(R"({"newState": [1]})", "newState: expected integer, got array")));

}  // namespace
}  // namespace zq::Server
