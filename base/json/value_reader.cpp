/*
 * Renders a key path as text for error messages, for example items, 2, name as "items[2].name".
 */
#include "base/json/value_reader.h"

namespace base::json::internal {

std::string JoinPath(const std::vector<PathStep>& path) {
  std::string out;
  for (const PathStep& step : path) {
    if (step.isIndex) {
      out += '[';
      out += std::to_string(step.index);
      out += ']';
    } else {
      // Nothing written yet means no leading dot.
      if (!out.empty()) out += '.';
      out += step.key;
    }
  }
  return out;
}

}  // namespace base::json::internal
