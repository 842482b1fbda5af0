// Float-to-integer conversions used by the balancing and match rules.
//
// The rules convert single-precision results to 32-bit integers by truncation, floor or ceil.
// A plain cast is undefined when the value does not fit, so these saturate instead: NaN gives 0,
// values beyond the int32 range give its limits. Within range they are exact.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zq::internal {

inline int32_t SaturateToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Toward zero.
inline int32_t TruncToInt(float v) {
  return SaturateToInt32(std::trunc(static_cast<double>(v)));
}
// Toward minus infinity.
inline int32_t FloorToInt(float v) {
  return SaturateToInt32(std::floor(static_cast<double>(v)));
}
// Toward plus infinity.
inline int32_t CeilToInt(float v) {
  return SaturateToInt32(std::ceil(static_cast<double>(v)));
}
// To the nearest integer, halves to even.
inline int32_t RoundToInt(float v) {
  double d = static_cast<double>(v);
  double r = std::floor(d);
  double diff = d - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return SaturateToInt32(r);
}

// Text of a float in its shortest form that reads back to the same value ("16.5", "1", "0.1").
std::string FloatToText(float v);

}  // namespace zq::internal
