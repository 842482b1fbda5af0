#include "match/scene/field_types.h"

namespace zq {

float KeyframeCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto& [t1, v1] = keys[i];
    if (t <= t1) {
      const auto& [t0, v0] = keys[i - 1];
      const float span = t1 - t0;
      return span <= 0 ? v1 : v0 + (v1 - v0) * ((t - t0) / span);
    }
  }
  return keys.back().second;
}

}  // namespace zq
