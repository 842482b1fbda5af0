/*
 * Turns HTML colour text into an engine colour with float channels from 0 to 1. A leading "#"
 * sends the rest of the text to the hexadecimal parser; other text is looked up in a fixed name
 * table by linear search. Both helpers write the output after the whole text has been accepted,
 * which is how a failed call leaves the caller's colour as it was.
 */
#include "frame/utils/color_parser.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace zq {
namespace {

struct NamedColor {
  std::string_view name;
  uint8_t r, g, b;
};

// Names are in lower case because the search compares them with lowered text. Keep the count equal
// to the number of rows: a larger count would add blank entries, and those would match empty text.
constexpr std::array<NamedColor, 23> kNamed = {{
    {"red", 255, 0, 0},       {"cyan", 0, 255, 255},        {"blue", 0, 0, 255},
    {"darkblue", 0, 0, 160},  {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128},
    {"yellow", 255, 255, 0},  {"lime", 0, 255, 0},          {"fuchsia", 255, 0, 255},
    {"white", 255, 255, 255}, {"silver", 192, 192, 192},    {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},  {"black", 0, 0, 0},           {"orange", 255, 165, 0},
    {"brown", 165, 42, 42},   {"maroon", 128, 0, 0},        {"green", 0, 128, 0},
    {"olive", 128, 128, 0},   {"navy", 0, 0, 128},          {"teal", 0, 128, 128},
    {"aqua", 0, 255, 255},    {"magenta", 255, 0, 255},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float Channel(int value) {
  return static_cast<float>(value) / 255.0f;
}

bool ParseHex(std::string_view digits, engine::Color& color) {
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  int values[8] = {};
  for (size_t i = 0; i < n; ++i) {
    values[i] = HexDigit(digits[i]);
    if (values[i] < 0) return false;
  }
  int channels[4] = {0, 0, 0, 255};
  if (n <= 4) {
    // Multiplying by 17 repeats a digit: F is 15, and 15 * 17 = 255, the same as FF.
    for (size_t i = 0; i < n; ++i) channels[i] = values[i] * 17;
  } else {
    for (size_t i = 0; i < n / 2; ++i) channels[i] = values[2 * i] * 16 + values[2 * i + 1];
  }
  color = engine::Color(Channel(channels[0]), Channel(channels[1]), Channel(channels[2]),
                        Channel(channels[3]));
  return true;
}

bool ParseName(std::string_view text, engine::Color& color) {
  std::string lower;
  lower.reserve(text.size());
  // The cast to unsigned char matters: std::tolower is undefined for the negative values that
  // non-ASCII chars can have.
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const NamedColor& named : kNamed) {
    if (named.name == lower) {
      color = engine::Color(Channel(named.r), Channel(named.g), Channel(named.b), 1.0f);
      return true;
    }
  }
  return false;
}

}  // namespace

ZqError ColorParser::FromHtmlString(std::string_view htmlString, engine::Color& color) {
  const bool parsed = !htmlString.empty() && htmlString[0] == '#'
                          ? ParseHex(htmlString.substr(1), color)
                          : ParseName(htmlString, color);
  if (parsed) return ZqError::Success;
  return ZqError(ZqErrorCode::KeyNotFound,
                 "No color found with html string: " + std::string(htmlString));
}

}  // namespace zq
