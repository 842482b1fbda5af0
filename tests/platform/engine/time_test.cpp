#include <gtest/gtest.h>

#include "base/time.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

TEST(TimeTest, FrameClockScaledAndUnscaled) {
  TestEngine engine(0.02f);
  EXPECT_EQ(Time::FrameCount(), 0);
  engine.RunFrames(50);
  EXPECT_EQ(Time::FrameCount(), 50);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
  EXPECT_NEAR(Time::ElapsedAsDouble(), 1.0, 1e-5);
  Time::SetTimeScale(0.5f);
  engine.Step();
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
  EXPECT_NEAR(Time::ElapsedAsDouble(), 1.01, 1e-5);
  EXPECT_NEAR(Time::UnscaledElapsed(), 1.02, 1e-5);
  EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 1.02, 1e-5);
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(TimeTest, UtcNowFollowsTheFakeClockWhileTheEngineLives) {
  {
    TestEngine engine;
    EXPECT_EQ(base::UtcNow(), TestEngine::kDefaultUtcStart);
    engine.RunFrames(60);
    EXPECT_EQ(base::UtcNow() - TestEngine::kDefaultUtcStart, std::chrono::milliseconds(1000));
    auto at = *base::ParseIso8601("2030-05-01T10:00:00Z");
    engine.SetUtcNow(at);
    EXPECT_EQ(base::UtcNow(), at);
    engine.LoseFocus();
    engine.RegainFocus(90.0);
    EXPECT_EQ(base::UtcNow(), at + std::chrono::seconds(90));
  }
  // The engine gone, its clock is no longer asked.
  base::ScopedUtcNowSource fixed([] { return base::FromUnixMillis(5); });
  EXPECT_EQ(base::ToUnixMillis(base::UtcNow()), 5);
}

TEST(TimeTest, RunUntilStopsWhenTheConditionHoldsOrTheTimeIsUp) {
  TestEngine engine;
  EXPECT_TRUE(engine.RunUntil([&] { return engine.FrameCount() == 30; }, 1.0));
  EXPECT_EQ(engine.FrameCount(), 30);
  EXPECT_FALSE(engine.RunUntil([] { return false; }, 1.0));
  EXPECT_EQ(engine.FrameCount(), 90);  // exactly one second more
  EXPECT_TRUE(engine.RunUntil([] { return true; }, 0.0));
  EXPECT_EQ(engine.FrameCount(), 90);
}

TEST(TimeTest, EarlySystemsRunFirstInOrderAndCanBeReplacedOrRemoved) {
  TestEngine engine;
  std::vector<std::string> calls;
  engine.AddEarlyUpdate("a", [&] { calls.push_back("a"); });
  engine.AddEarlyUpdate("b", [&] { calls.push_back("b"); });
  engine.AddEarlyUpdate("a", [&] { calls.push_back("a2"); });
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b"}));
  EXPECT_TRUE(engine.RemoveEarlyUpdate("a"));
  EXPECT_FALSE(engine.RemoveEarlyUpdate("a"));
  calls.clear();
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace engine
