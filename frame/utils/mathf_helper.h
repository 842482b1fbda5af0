// MathfHelper: rounding down to a number of decimals, in single precision.
//
//   MathfHelper::Floor(2.678f, 2)    // 2.67
//   MathfHelper::Floor(-2.671f, 2)   // -2.68 (down, not toward zero)
//
// The result is floor(value x 10^digits) / 10^digits computed in float, so a value whose float
// product falls just below a whole number (0.29f x 100 = 28.999998) rounds one step lower.
#pragma once

#include <cstdint>

namespace zq {

class MathfHelper {
 public:
  static float Floor(float value, int32_t digits);
};

}  // namespace zq
