#include "frame/promise/frame_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/promise/multi_promise.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

TEST(FrameClockTest, FollowsTheRunningEngineWhenNoSourceIsInstalled) {
  EXPECT_EQ(FrameClock::FrameCount(), 0);
  engine::TestEngine engine;
  engine.RunFrames(3);
  EXPECT_EQ(FrameClock::FrameCount(), 3);

  FrameClock::SetSource([] { return 42; });
  EXPECT_EQ(FrameClock::FrameCount(), 42);
  FrameClock::SetSource(nullptr);
  EXPECT_EQ(FrameClock::FrameCount(), 3);
}

// A multi-promise on the real engine reports its aggregated progress again on every later
// frame, and once per frame however many children move.
TEST(FrameClockTest, MultiPromiseReportsProgressOncePerEngineFrame) {
  engine::TestEngine engine;
  auto a = std::make_shared<Promise<int>>();
  auto b = std::make_shared<Promise<int>>();
  a->ConfigureProgress(0.f, 10.f);
  b->ConfigureProgress(0.f, 10.f);
  MultiPromise<int> multi;
  multi.RegisterPromises(nullptr, {a, b});
  std::vector<float> reports;
  multi.OnProgress([&](float, float current, float) { reports.push_back(current); });

  for (int frame = 1; frame <= 3; ++frame) {
    engine.Step();
    a->ReportProgress(static_cast<float>(frame));
    b->ReportProgress(static_cast<float>(frame));  // same frame: dropped
  }
  EXPECT_EQ(reports, (std::vector<float>{1.f, 3.f, 5.f}));
}

}  // namespace
}  // namespace zq
