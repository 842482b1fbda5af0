// How the reporters write values as text: truth values as "True" or "False", integers in
// decimal, prices as the shortest decimal number that reads back as the same price ("4.99").
#pragma once

#include <string>

namespace zq::analytics_values {

inline std::string BoolText(bool value) {
  return value ? "True" : "False";
}
std::string DecimalText(double value);

}  // namespace zq::analytics_values
