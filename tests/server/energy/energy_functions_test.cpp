/*
 * Runs the energy functions of the embedded server against a small title and a clock the tests set
 * by hand. Each test starts a player with a chosen energy, moves nowMillis_, calls functions by
 * name and reads the balances back through GetInitialData. Together they cover recharge over time,
 * refills by video with their daily limit, and the refill paid with currency, including refusals
 * that must leave both balances alone. Times are in milliseconds counted from kT0, while the
 * title's own durations are in seconds.
 */
#include "server/energy/energy_functions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

// The title stores this as the energy's LastRechargeTime, so a clock set to kT0 means that no
// recharge time has passed.
constexpr int64_t kT0 = 1767300000000;

// A title whose player has `energy` of a level maximum of 30 (one step of 1 every 240 s), 100
// HC, and videos of 5 energy, two a day.
std::string EnergyTitle(int32_t energy,
                        const std::string& price = R"({"Id": "HC", "Amount": 30})") {
  // The price is spliced in as raw JSON, which lets a test pass one that is not valid for a
  // refill. The recharge step follows from SecondsToRefill over BaseValue: 7200 / 30 = 240 s for
  // each energy at level 0.
  return R"({"initialData": {
    "titleData": {"energyRefillConfiguration": {"maxNumberOfAds": 2, "energyRefilledByAd": 5,
        "timeToRefillVideos": 86400, "priceToFullRefill": )" +
         price + R"(, "placementId": "rv_energy"}},
    "currencies": [{"Id": "HC", "Value": 100}, {"Id": "EN", "Value": )" +
         std::to_string(energy) + R"(, "LastChangeTime": 0, "LastRechargeTime": )" +
         std::to_string(kT0) + R"(}],
    "userProgression": {"level": 0},
    "clientBalancing": {"currency": {
        "currencies": [{"Id": "EN", "InitialValue": 30, "MaxValue": 40,
                        "RechageConfiguration": "EN_RECHARGE"}],
        "rechargeConfiguration": [{"Id": "EN_RECHARGE", "BaseValue": 30, "IncreaseValue": 1,
                                   "SecondsToRefill": 7200}]}}}})";
}

class EnergyFunctionsTest : public testing::ServerFixture {
 protected:
  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  }
  // Returns a reference into the given state, so a result kept beyond the statement needs a state
  // that outlives it.
  static const Server::PlayerDataCurrency& Balance(const Server::GetInitialDataResponse& state,
                                                   const std::string& id) {
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c;
    }
    // An id the player does not hold yields a default record; it is static so that the returned
    // reference stays valid.
    static const Server::PlayerDataCurrency none;
    return none;
  }
};

TEST_F(EnergyFunctionsTest, EnergyRechargesOneStepPerIntervalOnTheServerClockUpToTheLevelMaximum) {
  Start(ContentWithTitle(EnergyTitle(10)));
  nowMillis_ = kT0 + 239'000;  // just short of one step
  EXPECT_EQ(Balance(State(), "EN").Value, 10);
  // Three whole steps and some: the remainder keeps counting from the last step.
  nowMillis_ = kT0 + 3 * 240'000 + 100'000;
  // 820 s have passed: three steps of 240 s make 720 s, so energy goes from 10 to 13. The stamp
  // moves to kT0 + 720 s rather than to the current time, which keeps the other 100 s towards the
  // next step.
  auto sync = Read<Server::SyncCurrencyResponse>(Call("SyncCurrencies", Json::object()));
  ASSERT_EQ(sync.errorCode, Server::EErrorCodes::SUCCESS);
  auto state = State();
  EXPECT_EQ(Balance(state, "EN").Value, 13);
  EXPECT_EQ(Balance(state, "EN").LastRechargeTime, kT0 + 3 * 240'000);
  // A long absence fills it to the level maximum and no further.
  nowMillis_ = kT0 + 100LL * 86'400'000;
  state = State();
  EXPECT_EQ(Balance(state, "EN").Value, 30);
  // At the maximum the stamp is the current time, so the time spent full is not kept as steps for
  // later.
  EXPECT_EQ(Balance(state, "EN").LastRechargeTime, nowMillis_);
}

TEST_F(EnergyFunctionsTest, VideoRefillsStopAtTheirLimitAndComeBackAfterTheCooldown) {
  Start(ContentWithTitle(EnergyTitle(20)));
  nowMillis_ = kT0;
  // Each video adds 5: 20 becomes 25, then 30. The clock stands at kT0, so recharge adds nothing
  // to these numbers.
  for (int32_t expected : {25, 30}) {
    auto reply = Read<Server::energyRefillVideoWatchedResponse>(
        Call("EnergyRefillVideoWatched", Json::object()));
    ASSERT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS) << reply.additionalInfo;
    EXPECT_EQ(reply.currentEnergy.Id, "EN");
    EXPECT_EQ(reply.currentEnergy.Amount, expected);
  }
  // The third video of the day exceeds maxNumberOfAds, which is 2.
  auto refused = Read<Server::ServerResponse>(Call("EnergyRefillVideoWatched", Json::object()));
  EXPECT_EQ(refused.errorCode, Server::EErrorCodes::INVALID_INPUT);
  EXPECT_EQ(Balance(State(), "EN").Value, 30);
  EXPECT_EQ(State().energyRefillState.numOfAdsUsed, 2);

  // A day after the last video the count starts again; a video lifts energy past the level
  // maximum, up to the currency's own maximum (40).
  nowMillis_ = kT0 + 86'400'000;
  // The clock is exactly timeToRefillVideos (86400 s) past the last video, so the cooldown counts
  // as over at the limit itself, not only after it.
  auto refill = Read<Server::GetUpdatedEnergyRefillStateResponse>(
      Call("GetEnergyRefillState", Json::object()));
  EXPECT_EQ(refill.EnergyRefillState.numOfAdsUsed, 0);
  auto again = Read<Server::energyRefillVideoWatchedResponse>(
      Call("EnergyRefillVideoWatched", Json::object()));
  // Energy was already at the level maximum, so the day added no recharge: 30 + 5 = 35.
  EXPECT_EQ(again.currentEnergy.Amount, 35);
  EXPECT_EQ(again.energyRefillState.numOfAdsUsed, 1);
  EXPECT_EQ(again.energyRefillState.lastTimeVideoWatched, nowMillis_);
}

TEST_F(EnergyFunctionsTest, ACurrencyRefillFillsToTheLevelMaximumForItsPriceOnce) {
  Start(ContentWithTitle(EnergyTitle(4)));
  nowMillis_ = kT0;
  auto reply = Read<Server::EnergyRefillWithCurrencyResponse>(
      Call("EnergyRefillWithCurrency", Json::object()));
  ASSERT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS) << reply.additionalInfo;
  // The refill gives the missing 26 energy for the flat price of 30 HC, leaving 100 - 30 = 70.
  EXPECT_EQ(reply.currentEnergy.Amount, 30);
  EXPECT_EQ(reply.cost.Id, "HC");
  EXPECT_EQ(reply.cost.Amount, 30);
  auto state = State();
  EXPECT_EQ(Balance(state, "HC").Value, 70);
  EXPECT_EQ(Balance(state, "EN").Value, 30);
  // With energy full the call is refused before anything is charged, so HC stays at 70.
  auto full = Read<Server::ServerResponse>(Call("EnergyRefillWithCurrency", Json::object()));
  EXPECT_EQ(full.errorCode, Server::EErrorCodes::PLAYER_HAS_FULL_ENERGY);
  EXPECT_EQ(Balance(State(), "HC").Value, 70);
}

TEST_F(EnergyFunctionsTest, RefillsThatCannotBePaidAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    std::string price;
    Server::EErrorCodes code;
  };
  // 101 is one above the 100 HC the player holds, the smallest price that must fail for lack of
  // funds.
  const std::vector<Case> cases = {
      {"a negative price", R"({"Id": "HC", "Amount": -30})",
       Server::EErrorCodes::INVALID_TITLE_DATA},
      {"a price naming no currency", R"({"Id": "", "Amount": 30})",
       Server::EErrorCodes::INVALID_TITLE_DATA},
      {"more than the balance", R"({"Id": "HC", "Amount": 101})",
       Server::EErrorCodes::NOT_ENOUGH_CURRENCY},
      {"a currency the player has none of", R"({"Id": "BAM", "Amount": 1})",
       Server::EErrorCodes::NOT_ENOUGH_CURRENCY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(ContentWithTitle(EnergyTitle(4, c.price)));
    // Holding the clock at the last recharge keeps energy at 4, so a change seen below could only
    // come from the refused call.
    nowMillis_ = kT0;
    auto refused = Read<Server::ServerResponse>(Call("EnergyRefillWithCurrency", Json::object()));
    EXPECT_EQ(refused.errorCode, c.code) << refused.additionalInfo;
    auto state = State();
    EXPECT_EQ(Balance(state, "HC").Value, 100);
    EXPECT_EQ(Balance(state, "EN").Value, 4);
  }
}

}  // namespace
}  // namespace zq
