// LoggerUtil: the game's tagged logger. Every line carries one LoggerTags tag; the settings
// resource "Settings/LoggerSettings" decides, per tag, which levels (log, warning, error,
// verbose) are written and the colour of the tag's lines. A written line reads
//
//   <color=#RRGGBBAA><b>[12.5][Server]</b></color> message
//
// with the seconds since start-up and the tag's name in brackets. Messages are composite format
// texts ("{0}", "{1:N0}") with their arguments; with no arguments the text is written as it is,
// so braces need no escaping. Errors also raise OnError (or OnErrorWithCode), whether or not the
// line is written. Without the settings resource no line is written.
//
//   LoggerUtil::Log(LoggerTags::Server, "Calling {0}", method);
//   LoggerUtil::LogError(LoggerTags::ObjectPooling, "Trying to register instance twice!");
//
// Settings are read at first use. While the resource is not registered yet the logger writes
// nothing, warns once, and looks for it again at each later use; once found, the settings are
// fixed for the rest of the run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/event.h"
#include "base/format.h"
#include "frame/logging/logger_settings.h"
#include "frame/logging/logger_tags.h"

namespace zq {

class LoggerUtil {
 public:
  // Where the lines go, what the clock says and where the settings come from. By default: the
  // engine's log (plain, warning, error), its real time since start-up and its built-in
  // resources. Tests may replace them; an empty field falls back to the default.
  struct Backend {
    // Writes a finished line at a level; `context` is the engine object named by the caller.
    std::function<void(ELogUtilType level, const std::string& line, const void* context)> write;
    // Real time since start-up, in seconds.
    std::function<float()> realtimeSinceStartup;
    // The text of a built-in resource, or nothing.
    std::function<std::optional<std::string>(std::string_view path)> loadResource;
  };

  static void SetBackend(Backend backend);

  // Raised by every error call but the one with a code: the tag and the unformatted text.
  static inline base::Event<void(LoggerTags, const std::string&)> OnError;
  // Raised by the error call with a code: "ErrorCode :<code> -><message>" and the code.
  static inline base::Event<void(LoggerTags, const std::string&, int32_t)> OnErrorWithCode;

  template <class... Args>
  static void Log(LoggerTags tag, std::string_view format, const Args&... args) {
    Emit(tag, ELogUtilType::Log, format, nullptr, args...);
  }
  template <class... Args>
  static void LogWarning(LoggerTags tag, std::string_view format, const Args&... args) {
    Emit(tag, ELogUtilType::Warning, format, nullptr, args...);
  }
  template <class... Args>
  static void LogVerbose(LoggerTags tag, std::string_view format, const Args&... args) {
    Emit(tag, ELogUtilType::Verbose, format, nullptr, args...);
  }
  template <class... Args>
  static void LogError(LoggerTags tag, std::string_view format, const Args&... args) {
    Emit(tag, ELogUtilType::Error, format, nullptr, args...);
    OnError.Raise(tag, std::string(format));
  }
  // Writes the message (without the code) and raises OnErrorWithCode, not OnError.
  template <class... Args>
  static void LogError(LoggerTags tag, int32_t pErrorCode, std::string_view format,
                       const Args&... args) {
    const std::string message = FormatString(format, args...);
    Write(tag, ELogUtilType::Error, message, nullptr);
    OnErrorWithCode.Raise(tag, "ErrorCode :" + std::to_string(pErrorCode) + " ->" + message,
                          pErrorCode);
  }

  // The same, handing an engine object to the engine's log as the line's context.
  template <class... Args>
  static void LogWithContext(LoggerTags tag, const void* contextObj, std::string_view format,
                             const Args&... args) {
    Emit(tag, ELogUtilType::Log, format, contextObj, args...);
  }
  template <class... Args>
  static void LogWarningWithContext(LoggerTags tag, const void* contextObj, std::string_view format,
                                    const Args&... args) {
    Emit(tag, ELogUtilType::Warning, format, contextObj, args...);
  }
  template <class... Args>
  static void LogErrorWithContext(LoggerTags tag, const void* contextObj, std::string_view format,
                                  const Args&... args) {
    Emit(tag, ELogUtilType::Error, format, contextObj, args...);
    OnError.Raise(tag, std::string(format));
  }
  template <class... Args>
  static void LogVerboseWithContext(LoggerTags tag, const void* contextObj, std::string_view format,
                                    const Args&... args) {
    Emit(tag, ELogUtilType::Verbose, format, contextObj, args...);
  }

  static bool IsLogEnabled(LoggerTags tag);
  static bool IsLogWarningEnabled(LoggerTags tag);
  static bool IsLogErrorEnabled(LoggerTags tag);
  static bool IsVerboseEnabled(LoggerTags tag);

  // The tag's colour as RRGGBBAA: the lowest set bit that has a colour; white without one.
  static std::string GetColor(LoggerTags tag);

  // With no arguments the text unchanged; otherwise the composite format applied.
  template <class... Args>
  static std::string FormatString(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return std::string(format);
    } else {
      return base::Format(format, args...);
    }
  }

  // Writes one finished line at a level, when the level is enabled for the tag.
  static void Write(LoggerTags tag, ELogUtilType level, const std::string& message,
                    const void* contextObj);

  // Builds the masks and colours from `settings` now (nothing: the missing-settings warning and
  // empty masks, for good), in place of the read at first use. For tests.
  static void Start(const std::optional<LoggerSettings>& settings);
  // Forgets the settings read, so that the next use reads them again.
  static void ResetForTesting();

 private:
  template <class... Args>
  static void Emit(LoggerTags tag, ELogUtilType level, std::string_view format,
                   const void* contextObj, const Args&... args) {
    if (!IsEnabled(tag, level)) return;
    Write(tag, level, FormatString(format, args...), contextObj);
  }

  static bool IsEnabled(LoggerTags tag, ELogUtilType level);
};

}  // namespace zq
