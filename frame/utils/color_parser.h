// ColorParser: a colour from HTML notation, as the server gives the premium gacha's colours.
//
//   engine::Color color;
//   ZqError status = ColorParser::FromHtmlString("#FF000080", color);
//   if (!status.IsSuccess()) LoggerUtil::LogError(LoggerTags::Gacha, "{0}", status.ToString());
//
// Accepted: "#" followed by 3 (RGB), 4 (RGBA), 6 (RRGGBB) or 8 (RRGGBBAA) hexadecimal digits of
// either case (a short form repeats each digit: "#F80" is "#FF8800"), or a colour name of either
// case: red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
// gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta. Alpha is opaque
// unless given.
//
// Any other text is a failure value, not an exception: KeyNotFound with the details "No color
// found with html string: " followed by the text; the colour is left unchanged.
#pragma once

#include <string_view>

#include "frame/errors/zq_error.h"
#include "platform/engine/math.h"

namespace zq {

class ColorParser {
 public:
  static ZqError FromHtmlString(std::string_view htmlString, engine::Color& color);
};

}  // namespace zq
