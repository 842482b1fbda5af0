// The prize wheel's motion: the stop's target, extra turns and time for both directions, the
// bounded time when the formula breaks down, the landing on the stop point, and the engine's
// states with its one stop call per spin (skip from every state, a stop button out of turn, a
// collection held until the stop is answered).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "screens/gacha/roulette_movement_engine.h"

namespace zq {
namespace {

// Time advances in steps of a sixtieth of a second, both in RunFor and in the frame time that the
// first test hands to the movement.
constexpr float kFrame = 1.f / 60.f;

// Each extra-spin pair is a threshold and the turns it adds. A travel of 90 degrees or less gains
// one turn, and a speed of 1000 gains two where 500 gains none. The cases below rest on these
// numbers, so a change here moves every expected target.
RouletteLibrary ExampleLibrary(bool clockwise) {
  RouletteLibrary library;
  library._radius = 5.f;
  library._rotateClockwise = clockwise;
  library._angleExtraSpin = {90.f, 1};
  library._speedExtraSpin = {800.f, 2};
  library._curveAccelerationToConstantSpeed = {{0.f, 60.f}, {0.5f, 400.f}, {1.f, 1000.f}};
  return library;
}

// The whole yaw of a container rests on the stop point when it is a multiple of 360.
float OffStopPoint(float yaw) {
  // The sign is dropped and the shorter way round is taken, so a landing just short of a full turn
  // counts as close. A yaw of 719.5 leaves 359.5, which gives 0.5, and -1080 gives 0.
  const float r = std::fmod(std::fabs(yaw), 360.f);
  return std::min(r, 360.f - r);
}

// A pivot that is only a number. Tests read yaw back directly to see where the wheel was left.
class Pivot final : public IRoulettePivot {
 public:
  float Yaw() const override { return yaw; }
  void SetYaw(float value) override { yaw = value; }
  float yaw = 0.f;
};

// A stop call that records the id and keeps the callback until the test calls Answer. This opens
// the gap between asking the server and hearing from it, in which the engine can land, be skipped
// or be asked for a collection.
class HeldStop final : public IUC_StopRoulette {
 public:
  void Stop(const std::string& gachaId,
            std::function<void(Server::ERouletteState)> onCompleted) override {
    calls.push_back(gachaId);
    pending.push_back(std::move(onCompleted));
  }
  void Answer() {
    // The callback leaves the queue before it runs, so a further Stop made from inside it would
    // find the list consistent. Answer needs a stop still pending, since it takes the front
    // without checking.
    auto callback = std::move(pending.front());
    pending.erase(pending.begin());
    callback(Server::ERouletteState::WaitingToCollectItem);
  }
  std::vector<std::string> calls;
  std::vector<std::function<void(Server::ERouletteState)>> pending;
};

class RouletteMovementTest : public ::testing::Test {
 public:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
  void RunFor(float seconds) {
    // The extra tick makes up for the fraction lost in the cast, so at least the asked time
    // passes: 0.5 seconds gives 31 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60.f) + 1; ++i) engine_.Tick(kFrame);
  }
  engine::TestEngine engine_;
};

// The target is the pivot's yaw plus or minus the travel that brings the container to a multiple
// of 360, plus whole turns. In the first case the container at 250 has 110 degrees to go and speed
// 1000 adds two turns: 100 + 110 + 720 = 930. In the second, 40 degrees back is too near and adds
// one turn, and the speed adds two: 100 - 40 - 1080 = -1020.
TEST_F(RouletteMovementTest, TheStopTargetsTheWonContainerWithItsExtraTurnsAndLandsOnIt) {
  struct Case {
    const char* name;
    bool clockwise;
    float speed;
    float pivot;
    float container;
    float target;
    // A value of -1 means that the case has no expected time, and the time is only required to be
    // positive.
    float timeToStop;
  };
  const Case cases[] = {
      {"clockwise, fast", true, 1000.f, 100.f, 250.f, 930.f, 4.9109f},
      {"anticlockwise, near and fast", false, 1000.f, 100.f, 40.f, -1020.f, 6.4109f},
      // A container already on the stop point still makes a full turn.
      {"clockwise, yaw 0, slow", true, 500.f, 100.f, 0.f, 460.f, -1.f},
      {"anticlockwise, slow", false, 500.f, 0.f, 200.f, -200.f, -1.f},
      {"clockwise, just beyond the minimum angle", true, 500.f, 0.f, 269.f, 91.f, -1.f},
      {"clockwise, at the minimum angle", true, 500.f, 0.f, 270.f, 450.f, -1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The injected frame time makes the speed per frame, and so the computed stopping time,
    // independent of the engine's clock.
    auto movement = ARouletteMovement::Make(ExampleLibrary(c.clockwise), [] { return kFrame; });
    movement->SetCurrentSpeed(c.speed);
    Pivot pivot;
    pivot.yaw = c.pivot;
    const float slot = c.container - c.pivot;  // the container's yaw on the pivot
    // The slot is a fixed offset while the pivot is read at each call, so the container's yaw
    // follows the wheel as it turns.
    movement->SetTargetTransform([&pivot, slot] { return pivot.yaw + slot; });
    bool landed = false;
    movement->Decelerate(
        pivot.yaw, [&pivot](float yaw) { pivot.yaw = yaw; }, [&landed] { landed = true; });
    EXPECT_NEAR(movement->TargetRotation(), c.target, 1e-3f);
    if (c.timeToStop > 0.f) EXPECT_NEAR(movement->TimeToStop(), c.timeToStop, 1e-3f);
    EXPECT_GT(movement->TimeToStop(), 0.f);
    // The margin lets the last step and the landed callback run even when the stopping time falls
    // between two frames.
    RunFor(movement->TimeToStop() + 0.1f);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(pivot.yaw, c.target, 1e-3f);
    EXPECT_LT(OffStopPoint(pivot.yaw + slot), 1e-3f);
  }
}

// The stopping time depends on the travel d and the turn per frame v, and these cases are its
// extremes. With the pivot at 10 and the container at 160, d is 200 degrees clockwise and 160
// anticlockwise, so 600 degrees a frame exceeds 2d both ways. The result must still be finite,
// positive and within kMaxTimeToStop, and the wheel must still land.
TEST_F(RouletteMovementTest, AFrameSpeedOfZeroOrBeyondTwiceTheTravelStillStopsInBoundedTime) {
  struct Case {
    const char* name;
    bool clockwise;
    float speed;
    float frame;
  };
  const Case cases[] = {
      {"clockwise, standing", true, 0.f, kFrame},
      {"anticlockwise, standing", false, 0.f, kFrame},
      {"clockwise, a frame of no time", true, 1000.f, 0.f},
      // 3000 per second over radius 5 in one second turns 600 degrees a frame: v > 2d.
      {"clockwise, v beyond 2d", true, 3000.f, 1.f},
      {"anticlockwise, v beyond 2d", false, 3000.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouletteLibrary library = ExampleLibrary(c.clockwise);
    // No case reaches this speed and it would add no turns anyway, so the travel stays short
    // enough for v to pass 2d.
    library._speedExtraSpin = {1e9f, 0};
    const float frame = c.frame;
    auto movement = ARouletteMovement::Make(library, [frame] { return frame; });
    movement->SetCurrentSpeed(c.speed);
    Pivot pivot;
    pivot.yaw = 10.f;
    movement->SetTargetTransform([&pivot] { return pivot.yaw + 150.f; });
    bool landed = false;
    movement->Decelerate(
        pivot.yaw, [&pivot](float yaw) { pivot.yaw = yaw; }, [&landed] { landed = true; });
    const float t = movement->TimeToStop();
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_GT(t, 0.f);
    EXPECT_LE(t, ARouletteMovement::kMaxTimeToStop);
    RunFor(t + 0.1f);
    EXPECT_TRUE(landed);
    EXPECT_LT(OffStopPoint(pivot.yaw + 150.f), 1e-3f);
  }
}

// An engine on a pivot whose won container sits 250 degrees round.
class RouletteEngineTest : public RouletteMovementTest {
 public:
  // Builds a fresh pivot and engine around the current stop_. The skip test calls it again for
  // each case, so anything that must differ per case has to be replaced before this runs.
  void SetUp() override {
    pivot_ = std::make_shared<Pivot>();
    engine = std::make_unique<RouletteMovementEngine>(pivot_);
    auto movement = ARouletteMovement::Make(ExampleLibrary(true));
    engine->SetUp(
        "wheel-1", movement, stop_, [this] { ++landings; },
        [this](Server::ERouletteState state) { answered.push_back(state); });
    engine->SetTargetTransform([this] { return pivot_->yaw + 250.f; });
  }
  // The engine goes first, while the locator and the pool that the base class clears are still
  // filled.
  void TearDown() override {
    engine.reset();
    RouletteMovementTest::TearDown();
  }
  // Brings the engine to constant speed, the state in which StopAtReward is accepted. The
  // assertion leaves only this helper when it fails, not the calling test.
  void Cruise() {
    engine->StartEngine();
    bool cruising = false;
    engine->Accelerate([&cruising] { cruising = true; });
    engine_.RunUntil([&] { return cruising; }, 5.0);
    ASSERT_EQ(engine->CurrentState(), RouletteMovementEngine::State::WaitingToStop);
  }

  std::shared_ptr<Pivot> pivot_;
  std::shared_ptr<HeldStop> stop_ = std::make_shared<HeldStop>();
  std::unique_ptr<RouletteMovementEngine> engine;
  int landings = 0;
  std::vector<Server::ERouletteState> answered;
};

// StopAtReward is tried in the slow spin, while accelerating, at cruise speed and once more while
// stopping. Only the cruising one may reach the server.
TEST_F(RouletteEngineTest, ASpinTurnsSlowlyCruisesAndStopsOnTheWonItemWithOneStopCall) {
  engine->StartEngine();
  RunFor(0.5f);
  EXPECT_GT(pivot_->yaw, 0.f);  // the slow spin turns the pivot
  EXPECT_EQ(engine->CurrentState(), RouletteMovementEngine::State::WaitingToSpinMoving);
  engine->StopAtReward();  // out of turn: nothing
  EXPECT_TRUE(stop_->calls.empty());
  bool cruising = false;
  engine->Accelerate([&cruising] { cruising = true; });
  EXPECT_EQ(engine->CurrentState(), RouletteMovementEngine::State::Spinning);
  engine->StopAtReward();
  EXPECT_TRUE(stop_->calls.empty());
  engine_.RunUntil([&] { return cruising; }, 5.0);
  ASSERT_TRUE(cruising);
  engine->StopAtReward();
  EXPECT_EQ(engine->CurrentState(), RouletteMovementEngine::State::BeingStopped);
  EXPECT_EQ(stop_->calls, std::vector<std::string>{"wheel-1"});
  engine->StopAtReward();
  EXPECT_EQ(stop_->calls.size(), 1u);
  // The stop is never answered in this test, so the landing is shown not to depend on the server's
  // reply.
  engine_.RunUntil([&] { return landings > 0; }, 20.0);
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(engine->CurrentState(), RouletteMovementEngine::State::Stopped);
  EXPECT_LT(OffStopPoint(pivot_->yaw + 250.f), 1.f);
  const float landed = pivot_->yaw;
  RunFor(0.5f);
  EXPECT_EQ(pivot_->yaw, landed);  // no longer turned each frame
}

// Each case supplies the steps that reach a state, then Skip is called twice. While the wheel is
// being stopped the call has already gone out, so skip must land without sending a second one. An
// engine already stopped gets neither a call nor a landing.
TEST_F(RouletteEngineTest, SkipLandsFromEveryStateWithAtMostOneStopCall) {
  using State = RouletteMovementEngine::State;
  struct Case {
    const char* name;
    std::function<void(RouletteEngineTest&)> reach;
    size_t stopCalls;
    int landings;
  };
  const Case cases[] = {
      {"slow spin", [](RouletteEngineTest& t) { t.engine->StartEngine(); }, 1, 1},
      {"accelerating",
       [](RouletteEngineTest& t) {
         t.engine->StartEngine();
         t.engine->Accelerate(nullptr);
         t.RunFor(0.1f);
       },
       1, 1},
      {"cruising", [](RouletteEngineTest& t) { t.Cruise(); }, 1, 1},
      {"being stopped",
       [](RouletteEngineTest& t) {
         t.Cruise();
         t.engine->StopAtReward();
         t.RunFor(0.2f);
       },
       1, 1},
      {"stopped", [](RouletteEngineTest& t) { t.engine->StopEngine(); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once. Running it again gives each case an engine and
    // pivot of its own, wired to the stop_ that the previous round left fresh.
    SetUp();
    c.reach(*this);
    engine->Skip();
    EXPECT_EQ(engine->CurrentState(), State::Stopped);
    engine->Skip();  // a second skip changes nothing
    EXPECT_EQ(stop_->calls.size(), c.stopCalls);
    EXPECT_EQ(landings, c.landings);
    if (c.landings > 0) EXPECT_LT(OffStopPoint(pivot_->yaw + 250.f), 1e-2f);
    RunFor(6.f);  // a killed tween or routine never comes back
    EXPECT_EQ(landings, c.landings);
    stop_ = std::make_shared<HeldStop>();
    landings = 0;
  }
}

// With no call pending the action runs at once. After a skip the wheel has landed but its stop is
// unanswered, so the second action is held and the count stays at 1 until Answer brings it to 2.
TEST_F(RouletteEngineTest, WhatWaitsForTheStopAnswerRunsOnlyOnceItCame) {
  int collected = 0;
  engine->WhenStopAnswered([&collected] { ++collected; });
  EXPECT_EQ(collected, 1);  // no stop call on its way
  Cruise();
  engine->Skip();
  engine->WhenStopAnswered([&collected] { ++collected; });
  EXPECT_EQ(collected, 1);
  EXPECT_TRUE(engine->IsStopCallPending());
  stop_->Answer();
  EXPECT_EQ(collected, 2);
  EXPECT_EQ(answered,
            std::vector<Server::ERouletteState>{Server::ERouletteState::WaitingToCollectItem});
}

// The wheel is put on the won item as if it had been spun, but neither the server nor the landing
// callback hears of it, unlike with Skip.
TEST_F(RouletteEngineTest, SkipToWaitingToRefillLandsWithoutCallingTheServer) {
  engine->StartEngine();
  engine->SkipToWaitingToRefill();
  EXPECT_TRUE(stop_->calls.empty());
  EXPECT_EQ(landings, 0);
  EXPECT_LT(OffStopPoint(pivot_->yaw + 250.f), 1e-2f);
}

}  // namespace
}  // namespace zq
