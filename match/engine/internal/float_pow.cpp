#include "match/engine/internal/float_pow.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zq::internal {

namespace {

// An unevaluated sum hi + lo with |lo| <= ulp(hi) / 2.
struct DD {
  double hi = 0;
  double lo = 0;
};

DD QuickTwoSum(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}

DD TwoSum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

DD TwoProd(double a, double b) {
  double p = a * b;
  return {p, std::fma(a, b, -p)};
}

DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  DD t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = QuickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return QuickTwoSum(s.hi, s.lo);
}

DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

DD Div(DD a, DD b) {
  double q1 = a.hi / b.hi;
  DD r = Add(a, Mul(b, {-q1, 0}));
  double q2 = r.hi / b.hi;
  r = Add(r, Mul(b, {-q2, 0}));
  double q3 = r.hi / b.hi;
  DD q = QuickTwoSum(q1, q2);
  return Add(q, {q3, 0});
}

DD Scale(DD a, int e) {
  return {std::ldexp(a.hi, e), std::ldexp(a.lo, e)};
}

// ln 2 in double-double.
constexpr DD kLn2{6.93147180559945286227e-01, 2.31904681384629955842e-17};

// e^a for moderate a: a = k ln 2 + r, e^r from the Taylor series of e^(r / 1024) - 1, squared
// back ten times as (s + 1)^2 - 1 = s (s + 2).
DD Exp(DD a) {
  double k = std::nearbyint(a.hi / kLn2.hi);
  DD r = Add(a, Mul(kLn2, {-k, 0}));
  r = Scale(r, -10);
  DD term = r;
  DD sum = r;
  for (int n = 2; n <= 12; ++n) {
    term = Div(Mul(term, r), {static_cast<double>(n), 0});
    sum = Add(sum, term);
  }
  for (int i = 0; i < 10; ++i) sum = Mul(sum, Add(sum, {2, 0}));
  sum = Add(sum, {1, 0});
  return Scale(sum, static_cast<int>(k));
}

// ln x for a positive finite x: one Newton step y + x e^-y - 1 from the double logarithm.
DD Log(double x) {
  double y0 = std::log(x);
  DD t = Mul(Exp({-y0, 0}), {x, 0});
  return Add({y0, 0}, Add(t, {-1, 0}));
}

// The float nearest to v.hi + v.lo. Within tieTolerance (relative) of a halfway point the value
// is taken as the halfway point itself, which rounds to the even float.
float RoundToFloat(DD v, double tieTolerance) {
  float f = static_cast<float>(v.hi);
  if (!std::isfinite(f)) return f;
  double side = v.hi - static_cast<double>(f);
  if (side == 0) side = v.lo;
  if (side == 0) return f;  // exactly a float
  float g = std::nextafter(f, side > 0 ? std::numeric_limits<float>::infinity()
                                       : -std::numeric_limits<float>::infinity());
  if (!std::isfinite(g)) return f;
  double mid = (static_cast<double>(f) + static_cast<double>(g)) / 2;  // exact: 25 bits
  double d = (v.hi - mid) + v.lo;  // v.hi - mid is exact, the two being this close
  if (std::fabs(d) <= std::fabs(mid) * tieTolerance) return static_cast<float>(mid);
  bool aboveMid = d > 0;
  return aboveMid == (g > f) ? g : f;
}

// Whether the double r lies within 2^-48 (relative) of a halfway point between two floats.
bool NearHalfway(double r) {
  float f = static_cast<float>(r);
  if (!std::isfinite(f)) return false;
  double side = r - static_cast<double>(f);
  if (side == 0) return false;
  float g = std::nextafter(f, side > 0 ? std::numeric_limits<float>::infinity()
                                       : -std::numeric_limits<float>::infinity());
  if (!std::isfinite(g)) return false;
  double mid = (static_cast<double>(f) + static_cast<double>(g)) / 2;
  return std::fabs(r - mid) <= std::fabs(mid) * 0x1p-48;
}

// x^n in double-double by squaring (n >= 0).
DD PowInt(double x, uint32_t n) {
  DD result{1, 0};
  DD base{x, 0};
  while (n != 0) {
    if ((n & 1u) != 0) result = Mul(result, base);
    n >>= 1;
    if (n != 0) base = Mul(base, base);
  }
  return result;
}

bool IsOddInteger(float y) {
  return std::trunc(y) == y && std::fabs(std::fmod(y, 2.0f)) == 1.0f;
}

}  // namespace

float PowF(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0 || y == 0 || x == 1) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
  }
  // Results far outside the float range are infinity or zero whichever way they are computed.
  double r = std::pow(static_cast<double>(x), static_cast<double>(y));
  if (!(std::fabs(r) <= 0x1p+130) || std::fabs(r) < 0x1p-160) return static_cast<float>(r);
  bool integral = std::trunc(y) == y;
  if (integral && std::fabs(y) <= 64) {
    auto n = static_cast<int32_t>(y);
    DD p = PowInt(x, static_cast<uint32_t>(n < 0 ? -n : n));
    if (n < 0) return RoundToFloat(Div({1, 0}, p), 0x1p-90);
    return RoundToFloat(p, 0);  // exact for n <= 4; far past any halfway doubt otherwise
  }
  if (x < 0) {
    if (!integral) return std::numeric_limits<float>::quiet_NaN();
    float magnitude = PowF(-x, y);
    return IsOddInteger(y) ? -magnitude : magnitude;
  }
  if (!NearHalfway(r)) return static_cast<float>(r);
  DD v = Exp(Mul({static_cast<double>(y), 0}, Log(x)));
  return RoundToFloat(v, 0x1p-90);
}

}  // namespace zq::internal
