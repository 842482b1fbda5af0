/*
 * Turns tagged label text into pango markup, into plain text, or into a list of link ranges. All
 * three go through Walk, which splits the text into runs, opening tags, closing tags and breaks
 * and hands each to a callback, so they agree on what counts as a tag. The stack of open tags
 * belongs to the caller: the callbacks push and erase entries, and Walk reads it to decide whether
 * a closing tag has something to close. Input is made valid UTF-8 before it is walked, and byte
 * offsets refer to that repaired text.
 */
#include "platform/engine/render/rich_text_markup.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace engine::render {

namespace {

// The kinds that stay open until closed. Breaks, sprites and noparse are dealt with inside Walk
// and never reach the stack.
enum class TagKind { Color, Bold, Italic, Underline, Strike, Size, Link, Font };

// The opening span is kept whole so that it can be written again when a tag below it on the stack
// closes first.
struct OpenTag {
  TagKind kind;
  std::string span;   // the <span ...> that opens it
  std::string value;  // a link's id
};

std::string ValidUtf8(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return std::string(text);
  }
  // GLib counts a zero byte as invalid when it is given a length, so those are replaced as well
  // and the C string copied below is not cut short. The result belongs to the caller and needs
  // g_free.
  gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(fixed);
  g_free(fixed);
  return out;
}

// Going byte by byte is fine for UTF-8: the five escaped characters are ASCII and cannot occur
// inside a multi-byte sequence.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}

// Strips one matching pair only; a lone quote or two different ones stay part of the value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

bool IsHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The span attributes of a colour value, or nullopt.
std::optional<std::string> ColorSpan(std::string_view value) {
  value = Unquote(value);
  struct Named {
    std::string_view name;
    std::string_view hex;
  };
  static constexpr Named kNames[] = {
      {"black", "#000000"}, {"white", "#FFFFFF"},  {"red", "#FF0000"},    {"green", "#00FF00"},
      {"blue", "#0000FF"},  {"yellow", "#FFFF00"}, {"orange", "#FF8000"}, {"purple", "#A020F0"}};
  // Names match in lower case only; anything else has to be # with six or eight hex digits.
  for (const Named& n : kNames) {
    if (value == n.name) return "foreground=\"" + std::string(n.hex) + "\"";
  }
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#' || !IsHex(value.substr(1))) return std::nullopt;
  std::string span = "foreground=\"" + std::string(value.substr(0, 7)) + "\"";
  if (value.size() == 9) {
    unsigned alpha = 0;
    std::from_chars(value.data() + 7, value.data() + 9, alpha, 16);
    // Pango's alpha runs 1..65535; 0 would mean "unset".
    unsigned scaled = std::max(1u, alpha * 65535u / 255u);
    span += " fgalpha=\"" + std::to_string(scaled) + "\"";
  }
  return span;
}

// The whole text must be a finite number, so "12px" is refused. from_chars ignores the locale and
// takes a leading minus but not a plus, which is why SizeSpan strips the sign of a relative size
// itself.
std::optional<float> ParseNumber(std::string_view v) {
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f)) return std::nullopt;
  return f;
}

// With a base of 40, "50%" gives 20 pixels and "+5" gives 45, written as 20480 and 46080. Whether
// a value is accepted depends on its text alone, not on the base.
std::optional<std::string> SizeSpan(std::string_view value, float baseSize) {
  value = Unquote(value);
  if (value.empty()) return std::nullopt;
  float px = 0;
  if (value.back() == '%') {
    std::optional<float> pct = ParseNumber(value.substr(0, value.size() - 1));
    if (!pct) return std::nullopt;
    px = baseSize * *pct / 100.0f;
  } else if (value.front() == '+' || value.front() == '-') {
    std::optional<float> delta = ParseNumber(value.substr(1));
    if (!delta) return std::nullopt;
    px = baseSize + (value.front() == '+' ? *delta : -*delta);
  } else {
    std::optional<float> v = ParseNumber(value);
    if (!v) return std::nullopt;
    px = *v;
  }
  // Clamping also turns negative results into the minimum and keeps the rounded product well
  // inside an int.
  px = std::clamp(px, kMinTextSize, kMaxTextSize);
  // Pango sizes are in 1024ths of a point; the renderer lays text out at one point a pixel.
  return "size=\"" + std::to_string(static_cast<int>(std::lround(px * 1024.0f))) + "\"";
}

// Reads an opening tag's body; false for a tag it does not know.
bool ParseOpening(std::string_view body, float baseSize, OpenTag* tag) {
  auto value_of = [&](std::string_view name) -> std::optional<std::string_view> {
    if (body.size() > name.size() && body.substr(0, name.size()) == name &&
        body[name.size()] == '=') {
      return body.substr(name.size() + 1);
    }
    return std::nullopt;
  };
  if (body == "b") {
    *tag = {TagKind::Bold, "<span weight=\"bold\">", {}};
  } else if (body == "i") {
    *tag = {TagKind::Italic, "<span style=\"italic\">", {}};
  } else if (body == "u") {
    *tag = {TagKind::Underline, "<span underline=\"single\">", {}};
  } else if (body == "s") {
    *tag = {TagKind::Strike, "<span strikethrough=\"true\">", {}};
  } else if (auto v = value_of("color")) {
    std::optional<std::string> span = ColorSpan(*v);
    if (!span) return false;
    *tag = {TagKind::Color, "<span " + *span + ">", {}};
  } else if (auto v = value_of("size")) {
    std::optional<std::string> span = SizeSpan(*v, baseSize);
    if (!span) return false;
    *tag = {TagKind::Size, "<span " + *span + ">", {}};
  } else if (auto v = value_of("font")) {
    // A family name: letters, digits, spaces, '-' and '_' only, so it stays one attribute.
    std::string_view family = Unquote(*v);
    if (family.empty() || family.size() > 64 ||
        !std::all_of(family.begin(), family.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
        })) {
      return false;
    }
    *tag = {TagKind::Font, "<span font_family=\"" + std::string(family) + "\">", {}};
  } else if (auto v = value_of("link")) {
    *tag = {TagKind::Link, "<span>", std::string(Unquote(*v))};
  } else {
    return false;
  }
  return true;
}

std::optional<TagKind> ParseClosing(std::string_view body) {
  if (body == "/b") return TagKind::Bold;
  if (body == "/i") return TagKind::Italic;
  if (body == "/u") return TagKind::Underline;
  if (body == "/s") return TagKind::Strike;
  if (body == "/color") return TagKind::Color;
  if (body == "/size") return TagKind::Size;
  if (body == "/link") return TagKind::Link;
  if (body == "/font") return TagKind::Font;
  return std::nullopt;
}

// The symbol a <sprite name=X> tag draws in place of its picture (no pictures inside text here).
std::string_view SpriteSymbol(std::string_view name) {
  if (name == "CR") return "\u25CF";                                     // a coin
  if (name == "HC") return "\u25C6";                                     // a gem
  if (name == "EN") return "\u26A1";                                     // energy
  if (name == "AGC" || name == "DGC" || name == "PGC") return "\u25A0";  // a token
  if (name == "ADS") return "\u25B6";                                    // a video
  // Unknown names, the empty one included, get a hollow diamond instead of showing the tag.
  return "\u25C7";
}

// "sprite name=X" (quotes allowed): X, or nothing for another tag.
std::optional<std::string_view> SpriteName(std::string_view body) {
  // The spelling is strict: one space and no other attributes before the name.
  constexpr std::string_view kHead = "sprite name=";
  if (body.substr(0, kHead.size()) != kHead) return std::nullopt;
  std::string_view name = body.substr(kHead.size());
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
      name.back() == name.front()) {
    name = name.substr(1, name.size() - 2);
  }
  return name;
}

// Walks the text, calling on_text for plain runs and on_tag for the tags it understands.
template <class OnText, class OnOpen, class OnClose, class OnBreak>
void Walk(std::string_view text, float baseSize, std::vector<OpenTag>& open, OnText on_text,
          OnOpen on_open, OnClose on_close, OnBreak on_break) {
  size_t i = 0;
  while (i < text.size()) {
    size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      on_text(text.substr(i));
      return;
    }
    if (lt > i) on_text(text.substr(i, lt - i));
    size_t gt = text.find('>', lt + 1);
    size_t next_lt = text.find('<', lt + 1);
    // A "<" that meets another "<" before any ">" is plain text. In "a < b <b>c</b>" the first one
    // is emitted alone and the scan resumes just after it, so the real tag is still found.
    if (gt == std::string_view::npos || (next_lt != std::string_view::npos && next_lt < gt)) {
      on_text(text.substr(lt, 1));
      i = lt + 1;
      continue;
    }
    std::string_view body = text.substr(lt + 1, gt - lt - 1);
    OpenTag tag;
    // Has to be handled before the other tags, because the content is skipped over in one step and
    // must not be scanned for tags.
    if (body == "noparse") {
      // Everything up to the closing tag (or the end) is text, tags included.
      constexpr std::string_view kClose = "</noparse>";
      const size_t close = text.find(kClose, gt + 1);
      const size_t end = close == std::string_view::npos ? text.size() : close;
      if (end > gt + 1) on_text(text.substr(gt + 1, end - gt - 1));
      i = close == std::string_view::npos ? text.size() : close + kClose.size();
      continue;
    }
    if (body == "br" || body == "br/" || body == "br /") {
      on_break();
    } else if (std::optional<std::string_view> sprite = SpriteName(body)) {
      on_text(SpriteSymbol(*sprite));
    } else if (ParseOpening(body, baseSize, &tag)) {
      on_open(std::move(tag));
    } else if (std::optional<TagKind> kind = ParseClosing(body);
               kind && std::any_of(open.begin(), open.end(),
                                   [&](const OpenTag& t) { return t.kind == *kind; })) {
      on_close(*kind);
    } else {
      // Emits the tag with its brackets, so the reader sees it as it was typed.
      on_text(text.substr(lt, gt - lt + 1));
    }
    i = gt + 1;
  }
}

}  // namespace

std::string RichTextToPangoMarkup(std::string_view input, float baseSize) {
  const std::string text = ValidUtf8(input);
  std::string out;
  out.reserve(text.size() + 32);
  std::vector<OpenTag> open;
  Walk(
      text, baseSize, open, [&](std::string_view run) { AppendEscaped(out, run); },
      [&](OpenTag tag) {
        out += tag.span;
        open.push_back(std::move(tag));
      },
      [&](TagKind kind) {
        // Close down to the newest tag of this kind, then reopen the ones above it.
        auto it = std::find_if(open.rbegin(), open.rend(),
                               [&](const OpenTag& t) { return t.kind == kind; });
        // Turns the reverse iterator into an index from the bottom of the stack: the newest tag
        // gives open.size() - 1, the oldest 0.
        const size_t index = static_cast<size_t>(open.rend() - it) - 1;
        // Pango needs strict nesting. For "<b><i>x</b>y</i>", closing b writes two </span>, drops
        // b from the stack and writes the italic span again before y.
        for (size_t k = open.size(); k > index; --k) out += "</span>";
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(index));
        for (size_t k = index; k < open.size(); ++k) out += open[k].span;
      },
      [&] { out += '\n'; });
  // Tags left open still need their </span>, or pango would reject the markup.
  for (size_t k = 0; k < open.size(); ++k) out += "</span>";
  return out;
}

// Does not use Walk, so anything that looks like a tag is shown literally.
std::string PlainTextToPangoMarkup(std::string_view input) {
  std::string out;
  AppendEscaped(out, ValidUtf8(input));
  return out;
}

std::string RichTextPlain(std::string_view input) {
  const std::string text = ValidUtf8(input);
  std::string out;
  std::vector<OpenTag> open;
  // The base size only affects the span text, which is not used here, so its value does not change
  // the result.
  Walk(
      text, 10.0f, open, [&](std::string_view run) { out += run; },
      [&](OpenTag tag) { open.push_back(std::move(tag)); },
      [&](TagKind kind) {
        // The stack is kept only so that Walk judges closing tags as it does for the markup;
        // without it they would show up as text.
        auto it = std::find_if(open.rbegin(), open.rend(),
                               [&](const OpenTag& t) { return t.kind == kind; });
        // base() of a reverse iterator points one past its element, so stepping on first yields
        // the forward iterator of the same tag.
        open.erase(std::next(it).base());
      },
      [&] { out += '\n'; });
  return out;
}

// Counts bytes exactly as RichTextPlain would append them, so the ranges index its result.
// "a<link=x>bc</link>" gives begin 1, end 3 and id x. A link that shows no text yields no span.
std::vector<RichTextLinkSpan> RichTextLinkSpans(std::string_view input) {
  const std::string text = ValidUtf8(input);
  std::vector<RichTextLinkSpan> spans;
  size_t plain = 0;  // bytes of shown text so far
  std::vector<OpenTag> open;
  // Runs parallel to open: both are pushed and erased together at the same index.
  std::vector<size_t> starts;  // where each open tag began, in shown bytes
  Walk(
      text, 10.0f, open, [&](std::string_view run) { plain += run.size(); },
      [&](OpenTag tag) {
        open.push_back(std::move(tag));
        starts.push_back(plain);
      },
      [&](TagKind kind) {
        auto it = std::find_if(open.rbegin(), open.rend(),
                               [&](const OpenTag& t) { return t.kind == kind; });
        const auto index = static_cast<size_t>(open.rend() - it) - 1;
        if (kind == TagKind::Link && starts[index] < plain) {
          spans.push_back({starts[index], plain, open[index].value});
        }
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(index));
        starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(index));
      },
      [&] { ++plain; });
  // A link still open at the end runs to the end of the text.
  for (size_t k = 0; k < open.size(); ++k) {
    if (open[k].kind == TagKind::Link && starts[k] < plain) {
      spans.push_back({starts[k], plain, open[k].value});
    }
  }
  return spans;
}

}  // namespace engine::render
