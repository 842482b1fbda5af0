#include "platform/routines/scheduler.h"

#include <gtest/gtest.h>

namespace {

routines::Routine WaitFour(int* resumedAt, const int* frame) {
  co_await routines::WaitSeconds(4);
  *resumedAt = *frame;
}

TEST(Scheduler, WaitSecondsResumesOnFrameReachingTheWait) {
  routines::Scheduler s;
  int frame = 0, resumedAt = -1;
  s.Start(WaitFour(&resumedAt, &frame));
  for (frame = 1; frame <= 300; ++frame) s.Tick(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(resumedAt, 240);
}

}  // namespace
