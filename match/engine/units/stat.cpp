/*
 * Formats the real value alone; the comparison and visibility flags have no effect.
 */
#include "match/engine/units/stat.h"

#include "match/engine/internal/float_convert.h"

namespace zq {

std::string Stat::ToString() const {
  return internal::FloatToText(RealValue);
}

}  // namespace zq
