// IAnchorParser: turns one HTML anchor into the rich text that replaces it, given the anchor's
// text and its target (either may be empty).
#pragma once

#include <string>

namespace zq {

class IAnchorParser {
 public:
  virtual ~IAnchorParser() = default;
  virtual std::string Parse(const std::string& content, const std::string& link) = 0;
};

}  // namespace zq
