// engine::render::RichTextToPangoMarkup: the rich-text tags of the game's labels as pango markup.
//
//   RichTextToPangoMarkup("<color=#FF0000>Hi</color><br><b>there</b>", 40)
//   // → "<span foreground=\"#FF0000\">Hi</span>\n<span weight=\"bold\">there</span>"
//
// Tags understood: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=NAME> (black, white, red, green,
// blue, yellow, orange, purple; quotes allowed), <sprite name=X> (drawn as a symbol of the
// currency X: a coin, a gem, a bolt, a token, a video), <b>, <i>, <u>, <s>, <size=N> (pixels),
// <size=N%> (of `baseSize`), <size=+N> / <size=-N>, <font=FAMILY> (letters, digits, spaces, '-' and
// '_'), <br>, <link=ID>…</link> (the text shows as it stands), and <noparse>…</noparse>, whose
// content is text as it stands, tags and all (up to the end when it is not closed). Each has its
// closing tag; a closing tag closes its own kind even when others were opened after it, and the
// tags still open at the end are closed. Everything else — tags it does not know, closing tags with
// nothing open, a
// "<" with no ">" — is text, escaped, so no input can make the markup invalid or reach an attribute
// it did not mean to. Text that is not valid UTF-8 has its bad bytes replaced.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// Sizes are clamped to this range of pixels.
inline constexpr float kMinTextSize = 1.0f;
inline constexpr float kMaxTextSize = 1000.0f;

std::string RichTextToPangoMarkup(std::string_view text, float baseSize);

// Text with no tags at all, escaped for pango (a label without rich text).
std::string PlainTextToPangoMarkup(std::string_view text);

// The text without its tags, as the label shows it (for measuring and tests).
std::string RichTextPlain(std::string_view text);

// A <link=ID> span: bytes [begin, end) of RichTextPlain's text, and the link's id (quotes
// taken off).
struct RichTextLinkSpan {
  size_t begin = 0;
  size_t end = 0;
  std::string id;
};
// The links of the text, in the order they close.
std::vector<RichTextLinkSpan> RichTextLinkSpans(std::string_view text);

}  // namespace engine::render
