/*
 * Works out the tag text that depends on a value: colour channels as hex pairs, sizes and offsets
 * as float text. An offset's prefix and suffix share one zero test, so both tags appear or neither
 * does.
 */
#include "ui/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zq {
namespace {

void AppendHexChannel(std::string& out, float channel) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // NaN is caught first because std::clamp would let it through to the rounding. A channel of 0.5
  // gives 127.5, rounds to 128 and is written "80".
  float clamped = std::isnan(channel) ? 0.f : std::clamp(channel, 0.f, 1.f);
  int value = static_cast<int>(std::lround(clamped * 255.f));
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

}  // namespace

std::string ShortestFloatText(float value) {
  char buffer[32];
  // std::to_chars writes no terminating null, so the string is built from the returned end.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string RichTextColorModifier::GetPrefix() const {
  std::string text = "<color=#";
  AppendHexChannel(text, _color.r);
  AppendHexChannel(text, _color.g);
  AppendHexChannel(text, _color.b);
  return text + ">";
}

std::string RichTextSizeModifier::GetPrefix() const {
  return "<size=" + ShortestFloatText(_fontSize) + (_isPercentage ? "%>" : ">");
}

bool RichTextVerticalOffsetModifier::IsZero() const {
  // No nonzero float is smaller than denorm_min, so just 0 and -0 pass.
  return std::fabs(_verticalOffset) < std::numeric_limits<float>::denorm_min();
}

std::string RichTextVerticalOffsetModifier::GetPrefix() const {
  if (IsZero()) return "";
  return "<voffset=" + ShortestFloatText(_verticalOffset) + (_usesPixels ? ">" : "em>");
}

std::string RichTextVerticalOffsetModifier::GetSufix() const {
  return IsZero() ? "" : "</voffset>";
}

}  // namespace zq
