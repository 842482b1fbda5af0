/*
 * Checks how ConsoleSink turns the markup in a log message into terminal escapes, or drops it when
 * the stream is no terminal, and how it writes the finished line. Render is tested alone, as a
 * function of text and flag; the last test writes through a stream in memory.
 */
#include "platform/engine/log/console_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using engine::ConsoleSink;
using engine::LogLevel;

struct Case {
  const char* message;
  const char* plain;
  const char* terminal;
};

TEST(ConsoleSink, RendersMarkupAsEscapesOnATerminalAndPlainTextElsewhere) {
  // The colour #FFCC33FF gives 255;204;51, its last two digits unused. A closing tag writes a full
  // reset, which ends the outer styles too, so after </b> the still open colour is written again.
  const Case cases[] = {
      {"<color=#FFCC33FF><b>[0.04][Server]</b></color> ready", "[0.04][Server] ready",
       "\x1b[38;2;255;204;51m\x1b[1m[0.04][Server]\x1b[0m\x1b[38;2;255;204;51m\x1b[0m ready"},
      {"<color=#0a0B0c>x</color>", "x", "\x1b[38;2;10;11;12mx\x1b[0m"},
      {"<i>a</i>b", "ab", "\x1b[3ma\x1b[0mb"},
      // Left open: reset at the end of the line.
      {"<b>bold", "bold", "\x1b[1mbold\x1b[0m"},
      // Unknown or malformed tags, and closings with nothing open, stay as text.
      {"<size=20>big</size>", "<size=20>big</size>", "<size=20>big</size>"},
      {"<color=red>r</color>", "<color=red>r</color>", "<color=red>r</color>"},
      {"<color=#FFF>r", "<color=#FFF>r", "<color=#FFF>r"},
      {"<color=#GG0000>r", "<color=#GG0000>r", "<color=#GG0000>r"},
      {"a</b> <B>", "a</b> <B>", "a</b> <B>"},
      {"<b>x</i></b>", "x</i>", "\x1b[1mx</i>\x1b[0m"},
      {"1 < 2 > 0 <", "1 < 2 > 0 <", "1 < 2 > 0 <"},
      // Control characters from the text never reach the console as such.
      {"evil\x1b[2Jtext\rover\tok", "evil\\x1B[2Jtext\\x0Dover\tok",
       "evil\\x1B[2Jtext\\x0Dover\tok"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConsoleSink::Render(c.message, false), c.plain) << c.message;
    EXPECT_EQ(ConsoleSink::Render(c.message, true), c.terminal) << c.message;
  }
}

std::string WriteThrough(bool isTerminal, LogLevel level, const char* message) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  ConsoleSink(stream, isTerminal).Write(level, message);
  // The stream sets buffer and size when it is flushed or closed, so this comes before they are
  // read. The buffer then belongs to the caller, who frees it after copying.
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST(ConsoleSink, WritesTheLevelAndTheRenderedLine) {
  EXPECT_EQ(WriteThrough(false, LogLevel::Warning, "<b>[Net]</b> slow"), "[warning] [Net] slow\n");
  EXPECT_EQ(WriteThrough(true, LogLevel::Error, "<b>[Net]</b> down"),
            "[error] \x1b[1m[Net]\x1b[0m down\n");
}

}  // namespace
