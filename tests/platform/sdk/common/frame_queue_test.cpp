/*
 * Checks when a queue runs the callbacks posted to it, with the engine stepped by hand so that
 * every frame is explicit. Posted work waits for a later Step, and timed work waits until enough
 * frame time has passed. The engine is built before the queue in each test and so outlives it.
 */
#include "platform/sdk/common/frame_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/test_engine.h"

namespace sdk {
namespace {

TEST(FrameQueueTest, RunsOnTheNextFrameNeverInline) {
  engine::TestEngine engine;
  FrameQueue queue("test");
  std::vector<int> order;
  queue.Post([&] { order.push_back(1); });
  queue.Post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  engine.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(FrameQueueTest, ACallbackPostedWhileRunningWaitsForTheFrameAfter) {
  engine::TestEngine engine;
  FrameQueue queue("test");
  int runs = 0;
  queue.Post([&] {
    ++runs;
    queue.Post([&] { ++runs; });
  });
  engine.Step();
  EXPECT_EQ(runs, 1);
  engine.Step();
  EXPECT_EQ(runs, 2);
}

TEST(FrameQueueTest, PostAfterWaitsForTheFrameTime) {
  engine::TestEngine engine;  // 1/60 s frames
  FrameQueue queue("test");
  bool done = false;
  // 59 frames of 1/60 s come to about 0.983 s, short of the delay; the 60th reaches 1.0 s.
  queue.PostAfter(1.0, [&] { done = true; });
  engine.RunFrames(59);
  EXPECT_FALSE(done);
  engine.Step();
  EXPECT_TRUE(done);
}

TEST(FrameQueueTest, DestroyingTheQueueDropsWhatIsLeftEvenFromItsOwnCallback) {
  engine::TestEngine engine;
  auto queue = std::make_unique<FrameQueue>("test");
  int runs = 0;
  queue->Post([&] {
    ++runs;
    // Destroys the queue while its own callback is still running; the second callback, due in this
    // same frame, must then be dropped.
    queue.reset();
  });
  queue->Post([&] { ++runs; });
  engine.Step();
  EXPECT_EQ(runs, 1);
  engine.Step();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace sdk
