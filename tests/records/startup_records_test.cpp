// Start-up and player-data records: the version check and the initial data that fills every
// cache, read in one go.
#include "records/startup_records.h"

#include <gtest/gtest.h>

#include "tests/records/fixture.h"

namespace zq::Server {
namespace {

using testing_fixtures::Bad;
using testing_fixtures::BadValueCase;
using testing_fixtures::RoundTrip;
using testing_fixtures::RoundTripCase;

// Checks the start-up replies against sections of one fixture file, each section stored under its
// record's type name. The round-trip table feeds a section to a check made for its type, the
// InitialData tests read single values out of the parsed reply, and the bad-value table pairs a
// faulty text with the exact error expected. The fixture is shared by the tests and handed out as
// const, so a test that needs a changed reply has to copy it first.
const nlohmann::json& InitialDataFixture() {
  // A function-local static is loaded on the first call and reused afterwards, so the file is
  // parsed once however many tests ask for it.
  static const nlohmann::json fixture = testing_fixtures::LoadRecordFixture("initial_data.json");
  return fixture;
}

class StartupRoundTrip : public testing::TestWithParam<RoundTripCase> {};
TEST_P(StartupRoundTrip, LosesNothing) {
  // The record type is hidden inside check, which lets one test body serve the whole table. The
  // key must be in the fixture: at() on a const json throws for a missing one, and the test fails.
  GetParam().check(InitialDataFixture().at(GetParam().key));
}

// The key doubles as the test name, so it has to be unique in the table and made of characters
// GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupRoundTrip,
    testing::Values(
        RoundTrip<GetInitialDataResponse>("GetInitialDataResponse"),
        RoundTrip<GetPlayerCompatibilityVersionRequest>("GetPlayerCompatibilityVersionRequest"),
        RoundTrip<GetPlayerCompatibilityVersionResponse>("GetPlayerCompatibilityVersionResponse"),
        RoundTrip<GetServerTimeResponse>("GetServerTimeResponse"),
        RoundTrip<SyncCurrencyResponse>("SyncCurrencyResponse"),
        RoundTrip<PlayerDataLineUpsErrorResponse>("PlayerDataLineUpsErrorResponse")),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.key; });

class InitialData : public testing::Test {
 protected:
  void SetUp() override {
    const ParseResult result = FromJson(InitialDataFixture().at("GetInitialDataResponse"), data_);
    // Printing the result puts the path of the offending value into the failure message; without
    // it a break in this large reply would be hard to locate.
    ASSERT_TRUE(result.Ok()) << result.ToString();
  }
  GetInitialDataResponse data_;
};

TEST_F(InitialData, FillsEveryFamily) {
  // Millisecond times do not fit in 32 bits; the trailing 123 also shows that the value is not
  // rounded to seconds.
  EXPECT_EQ(data_.serverTime, 1767300000123);
  EXPECT_EQ(data_.titleData.gachas.size(), 5u);
  EXPECT_EQ(data_.titleData.energyRefillConfiguration.placementId, "rv_energy");
  EXPECT_EQ(data_.catalog.units.size(), 60u);
  EXPECT_EQ(data_.catalog.units[7].itemId, "1007");  // from the catalog item base
  EXPECT_EQ(data_.catalog.units[7].customData.type, EUnitType::FORWARD);
  EXPECT_EQ(data_.inventory.units[5].customData.frame, EMetalType::SILVER);
  EXPECT_EQ(data_.inventory.dropTables.at(0).itemId, "dt_silver");
  EXPECT_EQ(data_.playerLineUps.LeagueLineUps.at(0).lineUp.Units.size(), 11u);
  EXPECT_EQ(data_.matchInfo.matchStatus, EMatchStatus::PRE_MATCH);
  EXPECT_EQ(data_.clientBalancing.userProgression.Constants.maxLevel, 60);
  EXPECT_EQ(data_.timedRewards.at(1).rewardType, ETimedGachaTypes::Daily);
  EXPECT_EQ(data_.leagues.leagues.size(), 2u);
  EXPECT_EQ(data_.products.store.realMoneyStoreId, "store_rm_v3");
  // 52428800 is 50 * 1024 * 1024, which a float holds exactly, so plain equality works here.
  EXPECT_EQ(data_.globalConfiguration.AssetBundles.autoDownloadBytesSizeLimit, 52428800.0f);
  EXPECT_EQ(data_.catalog.storeBundles.at(0).bundle.BundledVirtualCurrencies.at(0).Key, "HC");
  EXPECT_TRUE(data_.catalog.storeBundles[0].customData.Ribbon.IsActive);
  EXPECT_EQ(data_.resumeRewardInfo.type, ERewardType::NONE);

  // Like a reward's body, a gacha's details are text that is parsed on demand; entry 4 of the
  // fixture is the tiered one, and reading it as TieredGachaInfo is the caller's choice.
  const Result<TieredGachaInfo> tiered = data_.titleData.gachas[4].ReadDataAs<TieredGachaInfo>();
  ASSERT_TRUE(tiered.Ok());
  EXPECT_EQ(tiered->tieredGachaContracts.size(), 3u);
}

TEST_F(InitialData, FormationCellsAndOffsets) {
  const CatalogFormationCustomData& formation = data_.catalog.formations.at(0).customData;
  ASSERT_EQ(formation.positions.size(), 24u);
  // The cells are characters, so the comparison is with '1' and not with the number 1. There are
  // 24 cells but 11 offsets, so a cell's index cannot be used as an index into slotsOffset.
  EXPECT_EQ(formation.positions[0], '1');  // the goalkeeper cell is usable
  EXPECT_EQ(formation.slotsOffset.size(), 11u);
  EXPECT_EQ(formation.slotsOffset[1].x, -0.25f);
  EXPECT_EQ(formation.synergies.at(0).modifier.type, ESynergyModifierType::AreaAddStat);
  EXPECT_FALSE(formation.synergies[0].condition.balancingData.empty());
}

TEST_F(InitialData, CurrencyWithoutRechargeTimeReadsAsTheEpoch) {
  const PlayerDataCurrency& premium = data_.currencies.at(3);
  EXPECT_EQ(premium.Id, "PGC");
  // An absent time becomes 0, the same value as a real time at the epoch, so code that reads it
  // cannot tell the two apart. The change time next to it is present and shows that the entry
  // itself was read.
  EXPECT_EQ(premium.LastRechargeTime, 0);
  EXPECT_EQ(premium.LastChangeTime, 1767000000000);
}

TEST_F(InitialData, ShopPackTextForm) {
  EXPECT_EQ(ToText(data_.products.store.virtualMoney.at(0)),
            "id = hc_pack_small :: Content = 100 HC :: Cost = 25000 CR");
}

TEST(StartupRecords, VersionCheckAndMissingSections) {
  GetPlayerCompatibilityVersionResponse version;
  ASSERT_TRUE(
      FromJson(InitialDataFixture().at("GetPlayerCompatibilityVersionResponse"), version).Ok());
  // Server is a number while MinClient is text; a quoted "12" for Server is an error, as the table
  // at the end shows.
  EXPECT_EQ(version.compatibleVersion.Server, 12);
  EXPECT_EQ(version.compatibleVersion.MinClient, "1.3");
  EXPECT_EQ(version.currentSeason, "2026");

  // A reply with only some sections (and some this client does not know) reads the rest as
  // defaults.
  GetInitialDataResponse partial;
  ASSERT_TRUE(FromJsonText(R"({"serverTime": 5, "newFeature": {"a": [1]},
                               "currencies": [{"Id": "CR", "Value": 3}]})",
                           partial)
                  .Ok());
  EXPECT_EQ(partial.serverTime, 5);
  // The reply carries no error code, and the default counts as success, so a partial reply is not
  // mistaken for a failed one.
  EXPECT_EQ(partial.GetErrorCode(), EErrorCodes::SUCCESS);
  EXPECT_TRUE(partial.catalog.units.empty());
  EXPECT_EQ(partial.currencies.at(0).LastRechargeTime, 0);
  EXPECT_TRUE(partial.clientBalancing.currency.currencies.empty());
}

TEST(StartupRecords, ABadValueDeepInTheInitialDataNamesItsPath) {
  // This has to be a copy: the fixture is const and shared, and the next line damages one value in
  // it.
  nlohmann::json reply = InitialDataFixture().at("GetInitialDataResponse");
  reply["catalog"]["units"][41]["customData"]["appeal"] = "high";
  GetInitialDataResponse data;
  // 77 differs from the fixture's own serverTime, so a parse that wrote fields before it met the
  // bad unit would be noticed below.
  data.serverTime = 77;
  const ParseResult result = FromJson(reply, data);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().ToString(),
            "catalog.units[41].customData.appeal: expected integer, got string");
  EXPECT_EQ(data.serverTime, 77);  // the target is left as it was
}

class StartupBadValues : public testing::TestWithParam<BadValueCase> {};
TEST_P(StartupBadValues, AreErrorValues) {
  testing_fixtures::ExpectBadValue(GetParam());
}

// Two rows sit on a boundary. The metal 1.0 is refused although its value is whole, because JSON
// keeps it as a floating-point number. The Value 2147483648 is an integer but one more than int32
// can hold, so it passes the type check and fails the range check, which has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupBadValues,
    testing::Values(
        Bad<GetInitialDataResponse>(R"({"serverTime": "now"})",
                                    "serverTime: expected integer, got string"),
        Bad<GetInitialDataResponse>(
            R"({"catalog": {"formations": [{"customData": {"slotsOffset": [{"x": "1"}]}}]}})",
            "catalog.formations[0].customData.slotsOffset[0].x: expected "
            "number, got string"),
        Bad<GetInitialDataResponse>(R"({"inventory": {"units": [{"customData": {"metal": 1.0}}]}})",
                                    "inventory.units[0].customData.metal: expected integer, got "
                                    "number"),
        Bad<GetInitialDataResponse>(R"({"titleData": {"gachas": [{"data": {"gachaId": "x"}}]}})",
                                    "titleData.gachas[0].data: expected string, got object"),
        Bad<GetInitialDataResponse>(R"({"promotions": {}})",
                                    "promotions: expected array, got object"),
        Bad<GetPlayerCompatibilityVersionResponse>(R"({"compatibleVersion": {"Server": "12"}})",
                                                   "compatibleVersion.Server: expected integer, "
                                                   "got string"),
        Bad<SyncCurrencyResponse>(R"({"Currencies": [{"Value": 2147483648}]})",
                                  "Currencies[0].Value: value 2147483648 out of range for int32")));

}  // namespace
}  // namespace zq::Server
