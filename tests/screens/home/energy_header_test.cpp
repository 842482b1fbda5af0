// The header's energy on the fake clock, with the shipped title's recharge rules: its colour
// below, at and above the level's maximum, the countdown only below it, and the recharge asked
// for once when a point is due, again only a while after a failed one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/promise/promise.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/p_home_header.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

// In milliseconds: the clock wraps it in base::Milliseconds, and Show() subtracts from it to date
// a balance's last point.
constexpr int64_t kNow = 1767300000000;
constexpr int32_t kLevel = 12;

// A server clock standing still whose synchronisations end when the test says so.
class HeldClock final : public IServerTimeSystem {
 public:
  void Init(int64_t) override {}
  void Clear() override {}
  base::TimePoint GetServerTime() const override {
    return base::TimePoint(base::Milliseconds(kNow));
  }
  // Each call leaves one more pending promise in the list, so the list's size is the number of
  // requests made. The promises sit behind unique_ptr because the caller keeps a reference, which
  // would dangle if the vector moved the promises themselves while growing.
  IPromise<base::TimePoint>& SynchWithServerTime() override {
    asked.push_back(std::make_unique<Promise<base::TimePoint>>());
    return *asked.back();
  }
  std::vector<std::unique_ptr<Promise<base::TimePoint>>> asked;
};

class EnergyHeaderTest : public testing::EconomyFlowFixture {
 protected:
  // The held clock takes the place of the registered one before the header is added, so any lookup
  // the header makes already finds it.
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
    UniqueInstanceLocator::RegisterClassBuilder<IServerTimeSystem>(
        [clock = clock_] { return clock; });
    engine::GameObject* object = engine_.CreateGameObject("Energy");
    object->AddComponent<engine::RectTransform>();
    energy_ = object->AddComponent<EnergyHeaderCurrency>();
    energy_->currentValueText = MakeLabel("Value");
    energy_->energyTimer = MakeLabel("Timer");
    energy_->defaultColor = engine::Color::White();
    energy_->maxAmountExceededColor = {1.f, 0.f, 0.f, 1.f};
    max_ = FormulasManager::GetMaxRechargeValue("EN", kLevel);
    // Seconds become milliseconds, the unit of the clock. Widening comes before the product, since
    // 32 bits would overflow above 2147483 seconds.
    perPointMillis_ = int64_t{FormulasManager::GetRechargeTime("EN", kLevel)} * 1000;
  }
  void TearDown() override {
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
    EconomyFlowFixture::TearDown();
  }
  engine::Ref<engine::Label> MakeLabel(const char* name) {
    engine::GameObject* object = engine_.CreateGameObject(name);
    object->AddComponent<engine::RectTransform>();
    return engine::Ref<engine::Label>(object->AddComponent<engine::Label>());
  }
  // The balance `value`, its last point `sinceLastMillis` before now.
  void Show(int32_t value, int64_t sinceLastMillis) {
    Server::PlayerDataCurrency balance;
    balance.Id = "EN";
    balance.Value = value;
    balance.LastRechargeTime = kNow - sinceLastMillis;
    Server::UserProgression progression;
    progression.level = kLevel;
    energy_->IncreaseCurrency(balance, progression, false, nullptr);
  }

  std::shared_ptr<HeldClock> clock_ = std::make_shared<HeldClock>();
  EnergyHeaderCurrency* energy_ = nullptr;
  int32_t max_ = 0;
  int64_t perPointMillis_ = 0;
};

TEST_F(EnergyHeaderTest, TheColourMarksABalanceAboveTheMaximumAndOnlyOneBelowCountsDown) {
  ASSERT_GT(max_, 1);
  // The first balance brings the level; the value is written from the next one on.
  Show(max_, 1000);
  struct Case {
    const char* name;
    int32_t value;
    bool exceeded;
    bool counting;
  };
  const Case cases[] = {
      {"below the maximum", max_ - 1, false, true},
      {"at the maximum", max_, false, false},
      {"above the maximum", max_ + 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same header goes through the cases in order, so the countdown begun below the maximum
    // has to be stopped by the balance at the maximum.
    Show(c.value, 1000);
    EXPECT_EQ(energy_->currentValueText->Text(), std::to_string(c.value));
    EXPECT_EQ(energy_->currentValueText->GetColor(),
              c.exceeded ? energy_->maxAmountExceededColor : energy_->defaultColor);
    EXPECT_EQ(energy_->IsCounting(), c.counting);
    // The value, colour and counting state are checked straight after the call; the timer's text
    // gets some frames first, as it is written while the engine runs.
    engine_.RunFor(0.1);
    EXPECT_EQ(energy_->energyTimer->Text().empty(), !c.counting);
  }
}

TEST_F(EnergyHeaderTest, ADuePointIsAskedForOnceAndAfterAFailureOnlyOnceTheWaitIsOver) {
  ASSERT_GT(perPointMillis_, 0);
  Show(max_ - 1, perPointMillis_ + 1000);
  // The point stays due through this whole second of frames, as the clock stands still and the
  // promise is left pending.
  engine_.RunFor(1.0);
  ASSERT_EQ(clock_->asked.size(), 1u) << "one recharge at a time, not one a frame";
  EXPECT_TRUE(energy_->WaitingToRechargeEnergy());

  clock_->asked.back()->ReportFail(ZqError(ZqErrorCode::Unknown, "offline"));
  EXPECT_FALSE(energy_->WaitingToRechargeEnergy());
  // Stops half a second short of the wait; the next second ends half a second past it, so the two
  // counts enclose the moment of the retry.
  engine_.RunFor(EnergyHeaderCurrency::kRetryAfterFailureSeconds - 0.5);
  EXPECT_EQ(clock_->asked.size(), 1u) << "no new try before the wait is over";
  engine_.RunFor(1.0);
  EXPECT_EQ(clock_->asked.size(), 2u);
}

}  // namespace
}  // namespace zq
