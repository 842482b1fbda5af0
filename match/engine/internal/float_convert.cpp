/*
 * Formats through std::to_chars, which ignores the locale and writes no terminating null.
 */
#include "match/engine/internal/float_convert.h"

#include <charconv>

namespace zq::internal {

std::string FloatToText(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, res.ptr);
}

}  // namespace zq::internal
