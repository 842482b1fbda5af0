// RecordedLog: while alive, every line of the first three tags (Default to Navigation) that
// LoggerUtil writes is kept, with its level, for a test to look at.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/logging/logger_util.h"

namespace zq::testing {

class RecordedLog {
 public:
  RecordedLog() {
    LoggerUtil::ResetForTesting();
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType level, const std::string& line, const void*) {
      lines_.emplace_back(level, line);
    };
    backend.loadResource = [](std::string_view) -> std::optional<std::string> {
      std::string entries;
      for (const char* tag : {"Default", "AssetBundles", "Navigation"}) {
        if (!entries.empty()) entries += ",";
        entries += std::string(R"({"Tag":")") + tag +
                   R"(","Color":[1,1,1,1],"Error":true,"Warning":true,"Log":true,"Verbose":false})";
      }
      return R"({"LoggerPropertiesEntries":[)" + entries + "]}";
    };
    LoggerUtil::SetBackend(backend);
  }
  ~RecordedLog() {
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }
  RecordedLog(const RecordedLog&) = delete;
  RecordedLog& operator=(const RecordedLog&) = delete;

  bool Contains(ELogUtilType level, std::string_view part) const {
    for (const auto& [l, line] : lines_) {
      if (l == level && line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  bool Empty() const { return lines_.empty(); }

 private:
  std::vector<std::pair<ELogUtilType, std::string>> lines_;
};

}  // namespace zq::testing
