/*
 * Holds a label's text and style, and works out the size it would like and the link under a screen
 * point. Setters store a value and mark the label's content as changed, which is how layouts learn
 * that they must measure again. Both queries go to functions that are kept once for the whole
 * process and shared by all labels. Without a measurer, PreferredSize estimates from the text
 * PlainText returns; without a locator, LinkAt finds nothing.
 */
#include "platform/engine/ui/label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/change_marks.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a measurer can be installed from other static
// initialisation. It starts empty, which PreferredSize tests for.
Label::Measurer& CurrentMeasurer() {
  static Label::Measurer measurer;
  return measurer;
}

// Code points of a UTF-8 text (continuation bytes are not counted).
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so the mask singles them out: "é" is the two
  // bytes C3 A9 and counts as 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

void Label::DescribeFields(FieldList<Label>& f) {
  DescribeGraphicFields(f);
  f.Add("text", &Label::text_)
      .Add("font", &Label::font_)
      .AddProperty<float>(
          "fontSize", [](const Label& l) { return l.font_size_; },
          [](Label& l, float v) { l.SetFontSize(v); })
      .Add("fontStyle", &Label::font_style_)
      .Add("alignment", &Label::alignment_)
      .Add("wordWrapping", &Label::word_wrapping_)
      .Add("overflow", &Label::overflow_)
      .Add("richText", &Label::rich_text_)
      .Add("rightToLeft", &Label::right_to_left_)
      .Add("autoSize", &Label::auto_size_)
      .AddProperty<float>(
          "fontSizeMin", [](const Label& l) { return l.font_size_min_; },
          [](Label& l, float v) { l.SetFontSizeMin(v); })
      .Add("lineSpacing", &Label::line_spacing_)
      .Add("characterSpacing", &Label::character_spacing_);
}

void Label::SetText(const std::string& text) {
  // An equal text leaves no change mark, so writing the same text every frame does not set layouts
  // going.
  if (text_ == text) return;
  text_.assign(text);
  UiChanges::Touch(*this, UiChange::Content);
}
void Label::SetText(std::string&& text) {
  if (text_ == text) return;
  // Moving would swap the label's buffer for the incoming one. Copying when the text fits keeps
  // the larger buffer for later texts.
  if (text.size() <= text_.capacity()) {
    text_.assign(text);
  } else {
    text_ = std::move(text);
  }
  UiChanges::Touch(*this, UiChange::Content);
}
void Label::SetFont(std::string font) {
  UiChanges::Set(font_, std::move(font), *this, UiChange::Content);
}
void Label::SetFontSize(float size) {
  // Negative sizes and NaN are stored as 0, so the size estimate never multiplies by them.
  UiChanges::Set(font_size_, std::isnan(size) ? 0.0f : std::max(0.0f, size), *this,
                 UiChange::Content);
}
void Label::SetStyle(FontStyle style) {
  UiChanges::Set(font_style_, style, *this, UiChange::Content);
}
void Label::SetAlignment(TextAnchor alignment) {
  UiChanges::Set(alignment_, alignment, *this, UiChange::Content);
}
void Label::SetWordWrapping(bool value) {
  UiChanges::Set(word_wrapping_, value, *this, UiChange::Content);
}
void Label::SetOverflow(TextOverflow overflow) {
  UiChanges::Set(overflow_, overflow, *this, UiChange::Content);
}
void Label::SetRichText(bool value) {
  UiChanges::Set(rich_text_, value, *this, UiChange::Content);
}
void Label::SetRightToLeft(bool value) {
  UiChanges::Set(right_to_left_, value, *this, UiChange::Content);
}
void Label::SetAutoSize(bool value) {
  UiChanges::Set(auto_size_, value, *this, UiChange::Content);
}
void Label::SetFontSizeMin(float size) {
  UiChanges::Set(font_size_min_, std::isnan(size) ? 0.0f : std::max(0.0f, size), *this,
                 UiChange::Content);
}
void Label::SetLineSpacing(float value) {
  UiChanges::Set(line_spacing_, value, *this, UiChange::Content);
}
void Label::SetCharacterSpacing(float value) {
  UiChanges::Set(character_spacing_, value, *this, UiChange::Content);
}

std::string Label::PlainText() const {
  if (!rich_text_) return text_;
  std::string out;
  out.reserve(text_.size());
  for (size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c == '<') {
      // Without a closing '>' the '<' stays in the text, as it does in "<>" and in "2 < 3 > 1",
      // where a space follows it.
      const size_t close = text_.find('>', i + 1);
      // A tag is '<' then a letter, '/' or '#', up to the next '>'; anything else is text.
      if (close != std::string::npos && close > i + 1) {
        const char first = text_[i + 1];
        const bool tag = first == '/' || first == '#' || (first >= 'a' && first <= 'z') ||
                         (first >= 'A' && first <= 'Z');
        if (tag) {
          const std::string_view name(text_.data() + i + 1, close - i - 1);
          // Of the tags, just these two exact spellings leave something behind: "a<br>b<b>c</b>"
          // gives "a", a newline, then "bc".
          if (name == "br" || name == "br/") out += '\n';
          // The loop's own increment then steps past the '>'.
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

Vector2 Label::PreferredSize(float max_width) const {
  if (const Measurer& m = CurrentMeasurer()) return m(*this, max_width);
  // An estimate: half the font size per character, lines of 1.2 font sizes.
  const float char_width = font_size_ * 0.5f + character_spacing_;
  const float line_height = font_size_ * 1.2f + line_spacing_;
  float widest = 0.0f;
  int lines = 0;
  const std::string plain = PlainText();
  size_t start = 0;
  // The body runs at least once, so an empty text still measures one line high, and a trailing
  // newline adds a line.
  for (;;) {
    const size_t end = plain.find('\n', start);
    const std::string line = plain.substr(start, end == std::string::npos ? end : end - start);
    float w = static_cast<float>(CodePoints(line)) * char_width;
    // Ten characters of 18 make 180; at most 100 wide, that is ceil(1.8) = 2 lines and a width of
    // 100. A max_width of 0 or less turns wrapping off.
    if (word_wrapping_ && max_width > 0.0f && w > max_width) {
      lines += static_cast<int>(std::ceil(w / max_width));
      w = max_width;
    } else {
      ++lines;
    }
    widest = std::max(widest, w);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {widest, static_cast<float>(lines) * line_height};
}

namespace {
Label::LinkLocator& CurrentLinkLocator() {
  static Label::LinkLocator locator;
  return locator;
}
}  // namespace

std::string Label::LinkAt(Vector2 screen_point) const {
  const LinkLocator& locate = CurrentLinkLocator();
  // With rich text off, tags are plain characters, so the locator is not asked at all.
  if (!rich_text_ || !locate) return {};
  return locate(*this, screen_point);
}

void Label::SetLinkLocator(LinkLocator locator) {
  // No change mark is made here, unlike in SetMeasurer, because no size depends on the locator.
  CurrentLinkLocator() = std::move(locator);
}

void Label::SetMeasurer(Measurer measurer) {
  CurrentMeasurer() = std::move(measurer);
  // Every label may measure otherwise: layouts look again at the UI's next change.
  ChangeMarks::Everything();
}

}  // namespace engine
