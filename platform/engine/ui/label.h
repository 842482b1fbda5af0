// engine::Label: a graphic that draws rich text.
//
// The text may carry tags (<b>, <i>, <u>, <s>, <color=#RRGGBB>, <size=N>, <sprite name=..>,
// <br>, ...) when richText is on; the renderer lays it out (pango) and the label only holds it.
// Font is a font name (family), size in canvas units, style bold / italic, alignment one of
// the nine anchors, wrapping at the rectangle's width, and what happens to text that does not
// fit (Overflow: drawn beyond; Ellipsis: cut with "…"; Truncate: cut). rightToLeft lays the
// text out right to left. Auto-size shrinks the font between the minimum and the size given.
//
// Layout (layout groups, content-size fitters) asks a label its preferred size through a
// measurer the renderer installs (SetMeasurer); without one it estimates from the font size.
//
// A tapped link: LinkAt asks the locator the renderer installs which <link=ID> span lies under a
// screen point.
//
// Template fields: the graphic's, and "text", "font", "fontSize", "fontStyle" (0 normal,
// 1 bold, 2 italic, 3 bold italic), "alignment", "wordWrapping", "overflow", "richText",
// "rightToLeft", "autoSize", "fontSizeMin", "lineSpacing", "characterSpacing".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

// Bit flags.
enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
enum class TextOverflow : int32_t { Overflow, Ellipsis, Truncate };
constexpr int32_t JsonEnumCount(FontStyle) {
  return static_cast<int32_t>(FontStyle::BoldItalic) + 1;
}
constexpr int32_t JsonEnumCount(TextOverflow) {
  return static_cast<int32_t>(TextOverflow::Truncate) + 1;
}

class Label : public Graphic {
 public:
  // The size the label's text takes when laid out at most max_width wide (wrapping on), or on
  // one line (max_width < 0).
  using Measurer = std::function<Vector2(const Label&, float max_width)>;
  // The id of the <link=ID> span drawn under a screen point, or "" when none is.
  using LinkLocator = std::function<std::string(const Label&, Vector2 screen_point)>;

  static void DescribeFields(FieldList<Label>& fields);

  const std::string& Text() const { return text_; }
  // A text as long as the one shown or shorter is copied into the label's own buffer: a
  // countdown writing its new second allocates nothing.
  void SetText(const std::string& text);
  void SetText(std::string&& text);
  const std::string& Font() const { return font_; }
  void SetFont(std::string font);
  float FontSize() const { return font_size_; }
  void SetFontSize(float size);
  FontStyle Style() const { return font_style_; }
  void SetStyle(FontStyle style);
  bool IsBold() const { return (static_cast<int32_t>(font_style_) & 1) != 0; }
  bool IsItalic() const { return (static_cast<int32_t>(font_style_) & 2) != 0; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool WordWrapping() const { return word_wrapping_; }
  void SetWordWrapping(bool value);
  TextOverflow Overflow() const { return overflow_; }
  void SetOverflow(TextOverflow overflow);
  bool RichText() const { return rich_text_; }
  void SetRichText(bool value);
  bool RightToLeft() const { return right_to_left_; }
  void SetRightToLeft(bool value);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);
  float FontSizeMin() const { return font_size_min_; }
  void SetFontSizeMin(float size);
  float LineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float value);
  float CharacterSpacing() const { return character_spacing_; }
  void SetCharacterSpacing(float value);

  // The text without its tags (what a reader sees), for tests and layout estimates.
  std::string PlainText() const;

  // Preferred size (see Measurer).
  Vector2 PreferredSize(float max_width = -1.0f) const;
  // Installed by the renderer; an empty function restores the estimate.
  static void SetMeasurer(Measurer measurer);
  // The link under a screen point (see LinkLocator); "" without rich text or a locator.
  std::string LinkAt(Vector2 screen_point) const;
  // Installed by the renderer, which knows where it drew each link; empty: no link is found.
  static void SetLinkLocator(LinkLocator locator);

 private:
  std::string text_;
  std::string font_ = "Sans";
  float font_size_ = 36.0f;
  FontStyle font_style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool word_wrapping_ = true;
  TextOverflow overflow_ = TextOverflow::Overflow;
  bool rich_text_ = true;
  bool right_to_left_ = false;
  bool auto_size_ = false;
  float font_size_min_ = 18.0f;
  float line_spacing_ = 0.0f;
  float character_spacing_ = 0.0f;
};

}  // namespace engine
