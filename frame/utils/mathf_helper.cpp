/*
 * Scales, floors and scales back; negative digits round to tens or hundreds.
 */
#include "frame/utils/mathf_helper.h"

#include <cmath>

namespace zq {

float MathfHelper::Floor(float value, int32_t digits) {
  const float p = std::pow(10.0f, static_cast<float>(digits));
  const float scaled = value * p;
  return std::floor(scaled) / p;
}

}  // namespace zq
