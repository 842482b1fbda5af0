/*
 * Formats with std::to_chars, which ignores the locale; NaN, infinity or a failed conversion gives
 * "0".
 */
#include "analytics/reporting/analytics_values.h"

#include <charconv>
#include <cmath>

namespace zq::analytics_values {

std::string DecimalText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace zq::analytics_values
