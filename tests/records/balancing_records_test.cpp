// Balancing records: the tables of the initial data, keys as the server spells them.
#include "records/balancing_records.h"

#include <gtest/gtest.h>

#include "tests/records/fixture.h"

namespace zq::Server {
namespace {

using testing_fixtures::Bad;
using testing_fixtures::BadValueCase;
using testing_fixtures::LoadRecordFixture;

TEST(BalancingRecords, RoundTripsARealisticTable) {
  const nlohmann::json fixture = LoadRecordFixture("balancing.json")["ClientBalancing"];
  ClientBalancing balancing;
  // Its fatal checks return from the helper only, so after a failed read this test goes on with
  // whatever the record holds.
  testing_fixtures::ExpectRoundTrip(fixture, balancing);

  // Read by index of one-based values: silver (2) frame of the G table, gold metal row of D.
  EXPECT_EQ(balancing.unitsImprove.G.frame.at(2 - 1), 14.5f);
  EXPECT_EQ(balancing.unitsStats.D.metal.at(3 - 1).frame.at(1 - 1), 1.6f);
  EXPECT_EQ(balancing.unitsStats.LevelMod.metal.at(0).star.size(), 5u);
  EXPECT_EQ(balancing.unitsRankUp.AppealMod.appeal.size(), 5u);
  EXPECT_EQ(balancing.squadShared.Constants.MaxSquadUnits, 120);
  EXPECT_EQ(balancing.squadShared.Constants.SquadIncrease, 1.5f);
  EXPECT_EQ(balancing.userProgression.Constants.maxLevel, 60);
  // A fatal check, because the next line indexes the third entry and would read past the end of a
  // shorter list.
  ASSERT_EQ(balancing.currency.currencies.size(), 3u);
  EXPECT_EQ(balancing.currency.currencies[2].RechageConfiguration, "EN_RECHARGE");
  EXPECT_EQ(balancing.currency.rechargeConfiguration[0].SecondsToRefill, 7200);
  // The wire keeps the misspelling; a correctly spelled key is not ours and is ignored.
  EXPECT_TRUE(ToJson(balancing.currency.currencies[0]).contains("RechageConfiguration"));
}

TEST(BalancingRecords, MissingSectionsStayEmptyAndUnknownOnesAreIgnored) {
  ClientBalancing balancing;
  // Unknown keys are skipped both at the top level and inside a known section, and the known keys
  // beside them are still read. Newer server data can thus carry additions without failing the
  // whole table.
  ASSERT_TRUE(FromJsonText(R"({"boxedGacha": {"extraSpinHCBase": 20, "newKnob": 3},
                               "futureSection": {"x": 1},
                               "currency": {"currencies": [{"Id": "EN",
                                 "RechargeConfiguration": "spelled right"}]}})",
                           balancing)
                  .Ok());
  EXPECT_EQ(balancing.boxedGacha.extraSpinHCBase, 20);
  // An absent number stays 0 and an absent list stays empty; neither is an error.
  EXPECT_EQ(balancing.boxedGacha.extraSpinHCExtra, 0);
  EXPECT_TRUE(balancing.unitsImprove.A.frame.empty());
  // The correctly spelled key counts as unknown, so the field keeps its empty default and the
  // mismatch shows up only here.
  EXPECT_EQ(balancing.currency.currencies[0].RechageConfiguration, "");
}

class BalancingBadValues : public testing::TestWithParam<BadValueCase> {};
TEST_P(BalancingBadValues, AreErrorValues) {
  testing_fixtures::ExpectBadValue(GetParam());
}

// Each message gives the full path to the bad value, with zero-based array indexes, and then the
// reason. The second element of [1, "2", 3] is thus frame[1]. A fraction is refused for an integer
// field instead of being cut to 60, and 3000000000 is refused because int32 ends at 2147483647, so
// it must not wrap to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Table, BalancingBadValues,
    testing::Values(
        Bad<ClientBalancing>(R"({"unitsImprove": {"G": {"frame": [1, "2", 3]}}})",
                             "unitsImprove.G.frame[1]: expected number, got string"),
        Bad<ClientBalancing>(
            R"({"unitsStats": {"LevelMod": {"metal": [{"star": [1]}, {"star": 5}]}}})",
            "unitsStats.LevelMod.metal[1].star: expected array, got integer"),
        Bad<ClientBalancing>(R"({"userProgression": {"Constants": {"maxLevel": 60.5}}})",
                             "userProgression.Constants.maxLevel: expected integer, got number"),
        Bad<ClientBalancing>(R"({"squadShared": {"Constants": {"MaxSquadUnits": 3000000000}}})",
                             "squadShared.Constants.MaxSquadUnits: value 3000000000 out of range "
                             "for int32"),
        Bad<ClientBalancing>(R"({"currency": {"currencies": [{"Id": 3}]}})",
                             "currency.currencies[0].Id: expected string, got integer"),
        Bad<ClientBalancing>(R"({"unitsSelling": "cheap"})",
                             "unitsSelling: expected object, got string")));

}  // namespace
}  // namespace zq::Server
