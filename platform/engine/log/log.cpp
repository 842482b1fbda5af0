/*
 * Log::Write drops a line while the log is off, hands it to the hook if one is set, and otherwise
 * renders it to stderr. Capture is built on that hook: its constructor installs one and keeps the
 * previous, and its destructor puts that back, so nested captures must end in reverse order.
 */
#include "platform/engine/log/log.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/engine/log/console_sink.h"

namespace engine {
namespace {

struct LogState {
  bool enabled = true;
  Log::Hook hook;
};

// Built on first use, so logging works even from another file's static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum, cast from an integer.
  return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (!state.enabled) return;
  if (state.hook) {
    auto hook = state.hook;  // the hook may replace itself
    hook(level, message);
    return;
  }
  // Asked each time: stderr may be redirected while the program runs.
  ConsoleSink(stderr, isatty(fileno(stderr)) != 0).Write(level, message);
}

bool Log::Enabled() {
  return State().enabled;
}
void Log::SetEnabled(bool enabled) {
  State().enabled = enabled;
}

Log::Hook Log::SetCaptureHook(Hook hook) {
  return std::exchange(State().hook, std::move(hook));
}

Log::Capture::Capture() {
  previous_ = SetCaptureHook([this](LogLevel level, std::string_view message) {
    lines_.push_back(Line{level, std::string(message)});
  });
}

Log::Capture::~Capture() {
  SetCaptureHook(std::move(previous_));
}

bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
  for (const Line& line : lines_) {
    if (line.level == level && line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

bool Log::Capture::Contains(std::string_view text) const {
  for (const Line& line : lines_) {
    if (line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
