#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/tween/tween_engine.h"

namespace {

TEST(TweenSmoke, FloatTweenReachesEnd) {
  tween::TweenEngine engine;
  float v = 0;
  bool done = false;
  engine.To([&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f).OnComplete([&] { done = true; });
  for (int i = 0; i < 60; ++i) engine.Tick(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(v, 10.f);
  EXPECT_TRUE(done);
}

}  // namespace
