/*
 * Checks the easing curves through Evaluate, which turns progress into eased progress, and the
 * mapping between curves and their names. One test walks kAllEases for the rules that hold on
 * every curve, a table pins single values that can be worked out by hand, and a sampling loop
 * shows that the back and elastic curves leave the range 0 to 1 between their ends. The tests
 * share no state, so they can run in any order.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tween::Ease;
using tween::Evaluate;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : tween::kAllEases) {
    SCOPED_TRACE(std::string(tween::EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0.f), 0.f);
    EXPECT_EQ(Evaluate(e, 1.f), 1.f);
    // Out of range progress is clamped to the ends.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.f);
    // Near the ends the curve is continuous with them (no jump at the pinned points).
    EXPECT_NEAR(Evaluate(e, 1e-6f), 0.f, 1e-2);
    EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1.f, 1e-2);
  }
}

struct Point {
  Ease ease;
  float t;
  float expected;
};

// The tolerance covers float rounding only. InOutCubic at 0.75 lies in its second half: 1 - (2 - 2
// * 0.75)^3 / 2 = 1 - 0.0625 = 0.9375.
TEST(Ease, KnownPoints) {
  const Point points[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},        {Ease::OutBounce, 1 / 2.75f, 1.f},
      {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Point& p : points) {
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5) << tween::EaseName(p.ease) << " " << p.t;
  }
}

TEST(Ease, BackAndElasticOvershoot) {
  float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
  // Samples run from 0.01 to 0.99 and leave out both ends, where the values are pinned.
  for (int i = 1; i < 100; ++i) {
    float t = i / 100.f;
    maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
    minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
    maxOutElastic = std::max(maxOutElastic, Evaluate(Ease::OutElastic, t));
  }
  EXPECT_GT(maxOutBack, 1.05f);
  EXPECT_LT(minInBack, -0.05f);
  EXPECT_GT(maxOutElastic, 1.1f);
}

TEST(Ease, NamesRoundTrip) {
  for (Ease e : tween::kAllEases) EXPECT_EQ(tween::ParseEase(tween::EaseName(e)), e);
  EXPECT_EQ(tween::ParseEase("OutQuart"), Ease::OutQuart);
  // Names match case-sensitively; an unknown or empty name gives an empty optional, not a default
  // curve.
  EXPECT_FALSE(tween::ParseEase("outquart").has_value());
  EXPECT_FALSE(tween::ParseEase("").has_value());
}

}  // namespace
