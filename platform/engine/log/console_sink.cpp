/*
 * Render scans a message once, turning tag markup into escape codes or dropping it, and keeps a
 * stack of open styles that decides whether a closing tag counts. ReadOpening and ReadClosing
 * recognise a tag's body, while the Append helpers build the output. Write puts the level in front
 * of the rendered text and sends both to the stream in one call.
 */
#include "platform/engine/log/console_sink.h"

#include <cstdint>
#include <vector>

#include "base/strings.h"

namespace engine {
namespace {

constexpr std::string_view kReset = "\x1b[0m";

struct Style {
  enum class Kind : uint8_t { Color, Bold, Italic };
  Kind kind;
  uint8_t r = 0, g = 0, b = 0;
};

// Reads "#RRGGBB" or "#RRGGBBAA".
bool ReadColor(std::string_view text, Style& style) {
  // Both accepted lengths leave an even number of digits after the '#', so text[i + 1] below stays
  // in range.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint8_t bytes[4] = {};
  for (size_t i = 1; i < text.size(); i += 2) {
    const int hi = base::HexDigitValue(text[i]);
    const int lo = base::HexDigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // The index i runs 1, 3, 5, 7 and fills bytes 0 to 3; "FF" gives 15 * 16 + 15 = 255. The
    // fourth byte, alpha, is read only so that bad digits there refuse the tag.
    bytes[(i - 1) / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  style.r = bytes[0];
  style.g = bytes[1];
  style.b = bytes[2];
  return true;
}

// An opening tag's body ("b", "i", "color=#FF0000"), or false for one the console doesn't know.
bool ReadOpening(std::string_view body, Style& style) {
  if (body == "b") {
    style.kind = Style::Kind::Bold;
    return true;
  }
  if (body == "i") {
    style.kind = Style::Kind::Italic;
    return true;
  }
  constexpr std::string_view kColor = "color=";
  if (body.substr(0, kColor.size()) != kColor) return false;
  style.kind = Style::Kind::Color;
  return ReadColor(body.substr(kColor.size()), style);
}

bool ReadClosing(std::string_view body, Style::Kind& kind) {
  if (body == "/b") {
    kind = Style::Kind::Bold;
  } else if (body == "/i") {
    kind = Style::Kind::Italic;
  } else if (body == "/color") {
    kind = Style::Kind::Color;
  } else {
    return false;
  }
  return true;
}

void AppendEscape(std::string& out, const Style& style) {
  switch (style.kind) {
    case Style::Kind::Bold:
      out += "\x1b[1m";
      break;
    case Style::Kind::Italic:
      out += "\x1b[3m";
      break;
    case Style::Kind::Color:
      out += "\x1b[38;2;" + std::to_string(style.r) + ';' + std::to_string(style.g) + ';' +
             std::to_string(style.b) + 'm';
      break;
  }
}

void AppendText(std::string& out, char c) {
  // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters and pass
  // through. Escape, 0x1B, comes out as the four characters "\x1B".
  const auto u = static_cast<unsigned char>(c);
  if ((u < 0x20 && c != '\t') || u == 0x7F) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out.push_back(kHex[u >> 4]);
    out.push_back(kHex[u & 0xF]);
    return;
  }
  out.push_back(c);
}

}  // namespace

std::string ConsoleSink::Render(std::string_view message, bool terminal) {
  std::string out;
  out.reserve(message.size() + 16);
  std::vector<Style> open;
  size_t i = 0;
  while (i < message.size()) {
    const char c = message[i];
    // A '<' with no '>' after it is ordinary text.
    const size_t close = c == '<' ? message.find('>', i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      AppendText(out, c);
      ++i;
      continue;
    }
    const std::string_view body = message.substr(i + 1, close - i - 1);
    Style style{};
    Style::Kind kind{};
    if (ReadOpening(body, style)) {
      open.push_back(style);
      if (terminal) AppendEscape(out, style);
    } else if (ReadClosing(body, kind) && !open.empty() && open.back().kind == kind) {
      // Only the innermost style can be closed: in "<b><i>x</b>" the top of the stack is italic,
      // so "</b>" is printed as text.
      open.pop_back();
      if (terminal) {
        // Escape codes don't nest: reset, then restore what is still open.
        out += kReset;
        for (const Style& still : open) AppendEscape(out, still);
      }
    } else {
      // Only the '<' is written and the scan resumes right after it, so a known tag further in is
      // still found: "<x<b>" prints "<x" and then turns bold.
      AppendText(out, c);
      ++i;
      continue;
    }
    i = close + 1;
  }
  if (terminal && !open.empty()) out += kReset;  // nothing leaks into the next line
  return out;
}

void ConsoleSink::Write(LogLevel level, std::string_view message) const {
  const std::string_view name = LogLevelName(level);
  const std::string text = Render(message, isTerminal_);
  std::fprintf(stream_, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(text.size()), text.data());
}

}  // namespace engine
