/*
 * Checks how balances in the local currency cache change, with and without a flying icon, and
 * which error each refused change gives. HeldIcons stands in for the icon service and keeps the
 * arrival callbacks, so a test can read balances during the flight and then end it with
 * ArriveAll(). SetUp() puts the caps into FormulasManager and the balances into the repository,
 * and Amount() reads the result back. The tables and the clock's builder outlive a test, so
 * TearDown() resets both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/r_player_currencies.h"
#include "economy/currencies/i_currency_gain_icons.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/currencies/uc_modify_multiple_currency.h"
#include "economy/currencies/uc_set_currency_with_animation.h"
#include "economy/currencies/uc_show_currencies_particles.h"
#include "economy/currencies/uc_update_currency_with_animation.h"
#include "economy/currencies/uc_validate_purchase_currency_limit.h"
#include "frame/locator/containers.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/balancing/formulas_manager.h"
#include "records/balancing_records.h"
#include "tests/economy/economy_fixture.h"

namespace zq {
namespace {

// Icons that arrive when the test says so.
class HeldIcons final : public ICurrencyGainIcons {
 public:
  void Fly(const engine::Vector3&, EParticleAttractorTarget, const std::string& code,
           std::function<void()> onArrived) override {
    codes.push_back(code);
    arrivals.push_back(std::move(onArrived));
  }
  void ArriveAll() {
    // The callbacks are moved out before they run: an arrival may start another flight, which
    // would push into the list being walked. Such a flight then waits for the next ArriveAll().
    auto pending = std::move(arrivals);
    arrivals.clear();
    for (auto& arrive : pending) arrive();
  }
  std::vector<std::string> codes;
  std::vector<std::function<void()>> arrivals;
};

// A server clock whose synchronisation fails.
class UnreachableClock final : public IServerTimeSystem {
 public:
  void Init(int64_t) override {}
  base::TimePoint GetServerTime() const override { return base::UtcNow(); }
  IPromise<base::TimePoint>& SynchWithServerTime() override {
    ++syncs;
    // One promise serves all calls, so it is reset before it is used again. It has failed before
    // the caller gets it, so a handler attached afterwards still has to run.
    promise_.Reset();
    promise_.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError, "no server time"));
    return promise_;
  }
  void Clear() override {}
  // The count is static because the locator's builder makes the clock and the test never holds the
  // instance; SetUp() sets it back to 0.
  static inline int syncs = 0;

 private:
  Promise<base::TimePoint> promise_;
};

Server::PlayerDataCurrency Balance(const std::string& id, int32_t value) {
  Server::PlayerDataCurrency record;
  record.Id = id;
  record.Value = value;
  return record;
}

// Balances CR 100, HC 90, EN 10, BAM 3, AGC 0; HC capped at 100, EN at 30 with a recharge.
class CurrencyUseCasesTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    Server::ClientBalancing balancing;
    // The third value is the cap: 100 for HC and 30 for EN, while the 0 of CR means no cap. The
    // last value of EN has to match the id of the recharge row below.
    balancing.currency.currencies = {
        {"CR", 0, 0, ""}, {"HC", 0, 100, ""}, {"EN", 0, 30, "EN_RECHARGE"}};
    balancing.currency.rechargeConfiguration = {{"EN_RECHARGE", 30, 0, 7200}};
    FormulasManager::SetTables(balancing);
    ObjectPool::Get<R_PlayerCurrencies>()->SetCurrencies({Balance("CR", 100), Balance("HC", 90),
                                                          Balance("EN", 10), Balance("BAM", 3),
                                                          Balance("AGC", 0)});
    Containers::Project()->Bind<ICurrencyGainIcons>().FromInstance(icons);
    UnreachableClock::syncs = 0;
  }
  void TearDown() override {
    FormulasManager::SetTables(Server::ClientBalancing{});
    // This runs for each test, including those that never registered a clock, so the failing clock
    // cannot leak into the next one.
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
    EconomyFixture::TearDown();
  }

  int32_t Amount(const std::string& id) {
    std::shared_ptr<PlayerDataCurrency> value;
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency(id, value);
    // An id without a record gives -1, which keeps it apart from a real balance of 0 such as that
    // of AGC.
    return value ? value->amount : -1;
  }

  std::shared_ptr<HeldIcons> icons = std::make_shared<HeldIcons>();
};

TEST_F(CurrencyUseCasesTest, ThreeCurrenciesFlyTwoIconsAndFinishWhenBothHaveArrived) {
  bool finished = false;
  UC_ShowCurrenciesParticles show;
  show.ShowParticles({{"CR", 50}, {"HC", 5}, {"BAM", 2}}, {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}},
                     [&] { finished = true; });
  // BAM gets no icon, so its 3 + 2 = 5 is there at once, while CR and HC keep their old balances
  // until ArriveAll().
  EXPECT_EQ(icons->codes, (std::vector<std::string>{"CR", "HC"}));
  EXPECT_EQ(Amount("BAM"), 5);   // no counter: at once
  EXPECT_EQ(Amount("CR"), 100);  // waits for its icon
  EXPECT_EQ(Amount("HC"), 90);
  // The count of icons in flight is static and shared by all flights, so it has to be back at 0
  // when a test ends or the next would start with a wrong number.
  EXPECT_EQ(UC_UpdateCurrencyWithAnimationBase::IconsInFlight(), 2);
  EXPECT_FALSE(finished);

  icons->ArriveAll();
  EXPECT_EQ(Amount("CR"), 150);
  EXPECT_EQ(Amount("HC"), 95);
  EXPECT_TRUE(finished);
  EXPECT_EQ(UC_UpdateCurrencyWithAnimationBase::IconsInFlight(), 0);
}

TEST_F(CurrencyUseCasesTest, AFailedChangeStillEndsItsAnimationAndChangesNothing) {
  struct Case {
    const char* name;
    Server::Currency currency;
    ZqErrorCode code;
  };
  const std::vector<Case> cases = {
      {"an unknown code without a counter",
       {"ZZZ", 5},
       ZqErrorCode::CurrencyDoesNotExistOnDictionary},
      {"a negative gain", {"CR", -5}, ZqErrorCode::SettingPlayerCurrenciesFailed},
      {"a gain past the largest balance",
       {"CR", std::numeric_limits<int32_t>::max()},
       ZqErrorCode::SettingPlayerCurrenciesFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool finished = false;
    UC_ShowCurrenciesParticles show;
    // AGC goes along to show that a failed change does not hold back the one beside it or the
    // final callback.
    show.ShowParticles({c.currency, {"AGC", 1}}, {{}, {}}, [&] { finished = true; });
    icons->ArriveAll();
    EXPECT_TRUE(finished);
    EXPECT_EQ(Amount("CR"), 100);
    EXPECT_EQ(UC_UpdateCurrencyWithAnimationBase::IconsInFlight(), 0);

    // ShowParticles() reports only the end, so the same change is run again alone to read its
    // error. ZZZ has no icon and has failed before OnFail is attached; the handler must still be
    // called.
    ZqError error;
    ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()
        ->UpdateCurrencyWithAnimation(c.currency, {})
        .OnFail([&](const ZqError& e) { error = e; });
    icons->ArriveAll();
    EXPECT_EQ(error.errorCode, c.code);
    EXPECT_EQ(Amount("CR"), 100);
  }
  // Each of the three rounds adds 1 to the starting 0; the second run in a round leaves AGC out.
  EXPECT_EQ(Amount("AGC"), 3);
}

TEST_F(CurrencyUseCasesTest, SettingWithAnimationMayLowerTheBalance) {
  bool ended = false;
  ObjectPool::Get<UC_SetCurrencyWithAnimation>()
      ->UpdateCurrencyWithAnimation({"EN", 4}, {})
      .OnSuccess([&] { ended = true; });
  EXPECT_EQ(Amount("EN"), 10);
  icons->ArriveAll();
  EXPECT_TRUE(ended);
  // The 4 is the new balance and not a gain: added to the 10 held before, it would have given 14.
  EXPECT_EQ(Amount("EN"), 4);
}

TEST_F(CurrencyUseCasesTest, ValidationAgainstTheCap) {
  struct Case {
    const char* name;
    const char* id;
    int32_t amount;
    bool behind;
    ZqErrorCode code;
  };
  // The cap itself is still allowed: 90 + 10 = 100 passes and 101 does not. CR has no cap, yet 100
  // plus the largest int32_t does not fit a balance and is answered as a limit error too.
  const std::vector<Case> cases = {
      {"90 + 10 of 100", "HC", 10, true, ZqErrorCode::Success},
      {"90 + 11 of 100", "HC", 11, false, ZqErrorCode::CurrencyLimitExceed},
      {"no cap", "CR", 1000000, true, ZqErrorCode::Success},
      {"no cap, past the largest balance", "CR", std::numeric_limits<int32_t>::max(), false,
       ZqErrorCode::CurrencyLimitExceed},
      {"a negative amount", "HC", -1, false, ZqErrorCode::SettingPlayerCurrenciesFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int behind = 0;
    // The error starts as Success, so a row that expects Success also proves that the failure
    // callback stayed silent.
    ZqError exceeded(ZqErrorCode::Success);
    ObjectPool::Get<UC_ValidatePurchaseCurrencyLimit>()->ValidateCurrency(
        c.id, c.amount, [&] { ++behind; }, [&](const ZqError& e) { exceeded = e; });
    EXPECT_EQ(behind, c.behind ? 1 : 0);
    EXPECT_EQ(exceeded.errorCode, c.code);
    if (c.code == ZqErrorCode::CurrencyLimitExceed) {
      EXPECT_EQ(exceeded.serverError, Server::EErrorCodes::UNKNOWN);
    }
  }
  // Both callbacks raise one counter, so 0 shows that neither ran. A caller cannot count on an
  // answer for an unknown currency.
  int ran = 0;
  ObjectPool::Get<UC_ValidatePurchaseCurrencyLimit>()->ValidateCurrency(
      "ZZZ", 1, [&] { ++ran; }, [&](const ZqError&) { ++ran; });
  EXPECT_EQ(ran, 0);  // an unreadable balance answers neither
}

TEST_F(CurrencyUseCasesTest, EnergyWaitsForTheServerClockAndOtherCurrenciesDoNot) {
  UniqueInstanceLocator::RegisterClassBuilder<IServerTimeSystem>(
      [] { return std::make_shared<UnreachableClock>(); });
  ZqError error;
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency("EN", -5, true)
      .OnFail([&](const ZqError& e) { error = e; });
  // The clock is asked before the balance is touched, so its failure is passed on and EN stays at
  // 10.
  EXPECT_EQ(error.errorCode, ZqErrorCode::ExecuteCloudScriptError);
  EXPECT_EQ(Amount("EN"), 10);

  int32_t left = -1;
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency("CR", -40, true)
      .OnSuccess([&](const int32_t& v) { left = v; });
  ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency("HC", 3, false);
  EXPECT_EQ(left, 60);
  EXPECT_EQ(Amount("HC"), 93);
  EXPECT_EQ(UnreachableClock::syncs, 1);  // only the energy change asked for the clock
}

TEST_F(CurrencyUseCasesTest, ModifyAnswersTheCacheErrorsAndChangesNothing) {
  struct Case {
    const char* name;
    const char* id;
    int32_t delta;
    ZqErrorCode code;
    int32_t result;
  };
  // The most negative delta has no positive counterpart in int32_t, so the balance check must not
  // simply negate it. HC shows the other way to treat a cap: 90 + 50 = 140 is cut to 100 and
  // succeeds, where the purchase validation refuses anything above the cap.
  const std::vector<Case> cases = {
      {"a video price", "ADS", -1, ZqErrorCode::Success, 0},
      {"an unknown code", "XYZ", 5, ZqErrorCode::CurrencyDoesNotExistOnDictionary, 0},
      {"more than the balance", "CR", -101, ZqErrorCode::NotEnoughtCurrency, 0},
      {"the most negative delta", "CR", std::numeric_limits<int32_t>::min(),
       ZqErrorCode::NotEnoughtCurrency, 0},
      {"a gain past the largest balance", "CR", std::numeric_limits<int32_t>::max(),
       ZqErrorCode::SettingPlayerCurrenciesFailed, 0},
      {"a gain above the cap stops at it", "HC", 50, ZqErrorCode::Success, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZqError status(ZqErrorCode::Success);
    int32_t result = 0;
    ObjectPool::Get<UC_ModifyCurrency>()
        ->ModifyCurrency(c.id, c.delta, false)
        .OnSuccess([&](const int32_t& v) { result = v; })
        .OnFail([&](const ZqError& e) { status = e; });
    EXPECT_EQ(status.errorCode, c.code);
    EXPECT_EQ(result, c.result);
    if (c.code != ZqErrorCode::Success) {
      EXPECT_EQ(Amount("CR"), 100);
    }
  }
}

TEST_F(CurrencyUseCasesTest, MultipleCurrenciesStopAtTheFirstFailure) {
  auto add = std::make_shared<UC_ModifyMultipleCurrency>();
  ZqError error;
  // The entries are applied in order and nothing is rolled back: CR is already at 110 when QQ
  // fails, and HC, which comes after it, is not reached.
  add->Add({{"CR", 10}, {"QQ", 1}, {"HC", 1}}).OnFail([&](const ZqError& e) { error = e; });
  EXPECT_EQ(error.errorCode, ZqErrorCode::CurrencyDoesNotExistOnDictionary);
  EXPECT_EQ(Amount("CR"), 110);
  EXPECT_EQ(Amount("HC"), 90);

  bool done = false;
  std::make_shared<UC_ModifyMultipleCurrency>()->Add({{"CR", 1}, {"BAM", 1}}).OnSuccess([&] {
    done = true;
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(Amount("BAM"), 4);
}

}  // namespace
}  // namespace zq
