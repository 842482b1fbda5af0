// Test helper: routes the tagged logger's lines into a list, every tag and level enabled, for
// as long as it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/logging/logger_util.h"

namespace zq::testing_support {

class LogLines {
 public:
  LogLines() {
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType level, const std::string& line, const void*) {
      lines_.push_back({level, line});
    };
    backend.realtimeSinceStartup = [] { return 0.f; };
    LoggerUtil::SetBackend(backend);
    LoggerSettings settings;
    for (int i = 0; i < kLoggerTagsCount; ++i) {
      settings.LoggerPropertiesEntries.emplace_back("tag", LoggerColor{}, true, true, true, true);
    }
    LoggerUtil::Start(settings);
  }
  ~LogLines() {
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  struct Line {
    ELogUtilType level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const {
    for (const Line& l : lines_) {
      if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool ContainsAt(ELogUtilType level, std::string_view text) const {
    for (const Line& l : lines_) {
      if (l.level == level && l.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Every line joined, to check that something is absent from all of them.
  std::string All() const {
    std::string all;
    for (const Line& l : lines_) all += l.text + "\n";
    return all;
  }

 private:
  std::vector<Line> lines_;
};

}  // namespace zq::testing_support
