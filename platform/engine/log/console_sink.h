// engine::ConsoleSink: writes log lines to a console stream, rendering their rich-text markup.
//
// The game's logger marks its lines up as rich text ("<color=#FFCC33FF><b>[0.04][Server]</b>
// </color> text"). On a terminal the sink shows <color=#RRGGBB> and <color=#RRGGBBAA> as 24-bit
// colour escape codes (alpha is ignored), <b> as bold and <i> as italic, each closing tag ending
// its own style; into a file or a pipe it writes the plain text with the tags taken out. Tags it
// does not know, and closing tags with nothing open to close, stay as they stand. Control
// characters in a line (escape, carriage return...) are written as "\xNN" so that no line can
// drive the terminal; tab stays.
//
//   engine::ConsoleSink sink(stderr, isatty(fileno(stderr)) != 0);
//   sink.Write(engine::LogLevel::Info, "<b>ready</b>");  // "[info] ready" in bold
//
// Not for: capturing lines in tests (Log::Capture does that) or changing the lines themselves:
// the captured line keeps its markup.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/engine/log/log.h"

namespace engine {

class ConsoleSink {
 public:
  ConsoleSink(std::FILE* stream, bool isTerminal) : stream_(stream), isTerminal_(isTerminal) {}

  // "[level] " and the rendered message, then a newline.
  void Write(LogLevel level, std::string_view message) const;

  // The message as the console shows it: escape codes for a terminal, plain text otherwise.
  static std::string Render(std::string_view message, bool terminal);

 private:
  std::FILE* stream_;
  bool isTerminal_;
};

}  // namespace engine
