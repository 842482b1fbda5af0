// The engine's log sink: where the engine and the game's logger write their lines.
//
//   engine::Log::Info("scene loaded");
//   engine::Log::Warning(text);
//
// By default each line goes to stderr as "[info] text", "[warning] text" or "[error] text",
// its rich-text markup rendered by ConsoleSink (colours on a terminal, plain text otherwise).
// SetEnabled(false) silences the whole log (nothing is written or captured), as a release build
// may do. Tests install a capture (Log::Capture, or SetCaptureHook) that receives the lines
// instead of stderr.
//
// Not for: formatting or tagging; the game's logger does that and calls this sink. Main thread
// only, like the rest of the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int32_t { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

class Log {
 public:
  using Hook = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Replaces stderr as the destination; an empty hook restores stderr. Returns the previous.
  static Hook SetCaptureHook(Hook hook);

  struct Line {
    LogLevel level;
    std::string message;
  };

  // Collects the lines written while it lives, then restores the previous destination.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Whether a line of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

   private:
    std::vector<Line> lines_;
    Hook previous_;
  };
};

}  // namespace engine
