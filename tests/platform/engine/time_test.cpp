#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// Early systems that change the list while it runs: a system removing or replacing itself
// finishes its call, one removed before its turn is skipped, one added runs this frame too.
TEST(TimeTest, EarlySystemsChangedWhileTheyRun) {
  using Calls = std::vector<std::string>;
  struct Case {
    const char* what;
    // What "a" does in its call on the first frame ("a" and "b" are registered, in this order).
    std::function<void(Engine&, Calls&)> first_call_of_a;
    Calls first_frame;
    Calls second_frame;
  };
  const std::vector<Case> cases = {
      {"removes itself", [](Engine& e, Calls&) { e.RemoveEarlyUpdate("a"); }, {"a", "b"}, {"b"}},
      {"removes the next one", [](Engine& e, Calls&) { e.RemoveEarlyUpdate("b"); }, {"a"}, {"a"}},
      {"adds one",
       [](Engine& e, Calls& calls) { e.AddEarlyUpdate("c", [&calls] { calls.push_back("c"); }); },
       {"a", "b", "c"},
       {"a", "b", "c"}},
      {"replaces itself",
       [](Engine& e, Calls& calls) { e.AddEarlyUpdate("a", [&calls] { calls.push_back("a2"); }); },
       {"a", "b"},
       {"a2", "b"}},
      {"replaces the next one",
       [](Engine& e, Calls& calls) { e.AddEarlyUpdate("b", [&calls] { calls.push_back("b2"); }); },
       {"a", "b2"},
       {"a", "b2"}},
      {"removes itself and comes back last",
       [](Engine& e, Calls& calls) {
         e.RemoveEarlyUpdate("a");
         e.AddEarlyUpdate("a", [&calls] { calls.push_back("a2"); });
       },
       {"a", "b", "a2"},
       {"b", "a2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine engine;
    Calls calls;
    bool first = true;
    // The capture is larger than std::function keeps inline: the system lives on the heap, as
    // the HTTP pump's does, so a call on a freed function shows under the sanitizer.
    auto big = std::make_shared<std::string>("a");
    engine.AddEarlyUpdate("a", [&, big, &fn = c.first_call_of_a] {
      calls.push_back(*big);
      if (std::exchange(first, false)) fn(engine, calls);
    });
    engine.AddEarlyUpdate("b", [&calls] { calls.push_back("b"); });
    engine.Step();
    EXPECT_EQ(calls, c.first_frame);
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, c.second_frame);
  }
}

}  // namespace
}  // namespace engine
