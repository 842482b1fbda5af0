/*
 * Turns linear progress into eased progress with one closed formula per curve. Evaluate handles
 * the ends and passes what lies between to Curve, which computes in double before the result is
 * narrowed to float. The name table and kAllEases follow the order of the enumeration, so an index
 * converts between a curve and its name.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace tween {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

// Four parabolas with the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. The second is centred at 1.5 / 2.75, about 0.545, where it dips to 0.75;
// at 2 / 2.75 it is back at 1.
double OutBounce(double t) {
  constexpr double n1 = 7.5625;
  constexpr double d1 = 2.75;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5 / d1;
    return n1 * t * t + 0.75;
  }
  if (t < 2.5 / d1) {
    t -= 2.25 / d1;
    return n1 * t * t + 0.9375;
  }
  t -= 2.625 / d1;
  return n1 * t * t + 0.984375;
}

// The second half mirrors the first, and both give 0.5 in the middle. With p = 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
double InOutPow(double t, double p) {
  return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// Expects t between 0 and 1, as Evaluate ensures; above 1 the square roots of the Circ curves
// would be NaN.
double Curve(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return std::pow(t, 5);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      // At t = 0 this would be 2^-10, about 0.001, so the exact zero comes from Evaluate.
      return std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: {
      constexpr double c = 2 * kPi / 3;
      // At t = 1 the sine's argument is -0.75 * c, a quarter turn back, so the sine is -1 and the
      // result 1.
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c);
    }
    case Ease::OutElastic: {
      constexpr double c = 2 * kPi / 3;
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c) + 1;
    }
    case Ease::InOutElastic: {
      constexpr double c = 2 * kPi / 4.5;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                     : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c) / 2 + 1;
    }
    case Ease::InBack:
      // Goes below zero first: t = 0.5 gives about -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack: {
      constexpr double c = kBack * 1.525;
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value outside the enumeration is treated as linear.
  return t;
}

constexpr std::string_view kNames[] = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
    "InOutBounce",
};
// Checks the count only; a curve added in the middle must take the same place in the enumeration,
// kAllEases and kNames.
static_assert(std::size(kNames) == std::size(kAllEases));

}  // namespace

// The negated comparison also sends NaN to 0.
float Evaluate(Ease ease, float t) {
  // The ends are pinned so that a tween lands exactly on its start and end values.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(Curve(ease, t));
}

std::string_view EaseName(Ease ease) {
  // A negative value becomes a huge index here and so gets the empty name.
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : std::string_view();
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i) {
    // The match is exact, including upper and lower case.
    if (kNames[i] == name) return kAllEases[i];
  }
  return std::nullopt;
}

}  // namespace tween
