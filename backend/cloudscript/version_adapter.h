// VersionAdapter: the client version sent with every call, the application version cut to its
// first three "."-separated parts (2.3.1.456 gives 2.3.1). A version with fewer parts is sent
// as it is.
#pragma once

#include <string>
#include <string_view>

namespace zq {

class VersionAdapter {
 public:
  static constexpr char kGameVersionSplitChar = '.';
  static constexpr int kVersionFields = 3;

  static std::string IgnoreInternalVersionField(std::string_view version) {
    size_t end = 0;
    for (int field = 0; field < kVersionFields; ++field) {
      const size_t dot = version.find(kGameVersionSplitChar, end);
      if (dot == std::string_view::npos) return std::string(version);
      if (field == kVersionFields - 1) return std::string(version.substr(0, dot));
      end = dot + 1;
    }
    return std::string(version);
  }
};

}  // namespace zq
