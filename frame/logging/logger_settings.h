// LoggerSettings: which levels each log tag writes and in which colour, read from the built-in
// resource "Settings/LoggerSettings". Entry i configures the tag bit 1 << (i % 32), so the list
// follows the order of LoggerTags; its Tag text is only a label.
//
// JSON form:
//   {"LoggerPropertiesEntries": [
//     {"Tag": "Default", "Color": [1, 1, 1, 1], "Error": true, "Warning": true, "Log": true,
//      "Verbose": false}, ...]}
// Color is RGBA, each channel 0..1 (an object {"r","g","b","a"} is read too).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

struct LoggerColor {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;
};

struct LoggerPropertiesEntry {
  LoggerPropertiesEntry() = default;
  LoggerPropertiesEntry(std::string pTag, LoggerColor pColor, bool pError, bool pWarning, bool pLog,
                        bool pVerbose)
      : Tag(std::move(pTag)),
        Color(pColor),
        Error(pError),
        Warning(pWarning),
        Log(pLog),
        Verbose(pVerbose) {}

  std::string Tag;
  LoggerColor Color;
  bool Error = false;
  bool Warning = false;
  bool Log = false;
  bool Verbose = false;
};

struct LoggerSettings {
  static constexpr std::string_view kResourcePath = "Settings/LoggerSettings";

  std::vector<LoggerPropertiesEntry> LoggerPropertiesEntries;

  // Reads the JSON form; nothing on text that is not that form (with the reason in `error`).
  static std::optional<LoggerSettings> FromJson(std::string_view text,
                                                std::string* error = nullptr);
};

}  // namespace zq
