// Rich text for the labels' tag language, built from small objects instead of hand-written tags:
// a RichText (or a RichTextIcon for an inline sprite) wrapped by modifiers, each adding an
// opening and a closing tag. Modifiers applied later wrap the earlier ones.
//
//   RichText text("Terms");
//   text.ApplyModifier(RichTextUnderlineModifier());
//   text.ApplyModifier(RichTextUrl(RichTextUrl::Settings("https://example.org")));
//   text.ToString();  // <link="https://example.org"><u>Terms</u></link>
//
// Colours are written as #RRGGBB (channels clamped to 0..1, alpha left out); sizes and offsets
// as the float's shortest decimal text.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace zq {

class BaseRichTextModifier {
 public:
  virtual ~BaseRichTextModifier() = default;
  virtual std::string GetPrefix() const = 0;
  virtual std::string GetSufix() const = 0;
};

class RichTextColorModifier final : public BaseRichTextModifier {
 public:
  struct Settings {
    explicit Settings(engine::Color color) : Color(color) {}
    engine::Color Color;
  };
  explicit RichTextColorModifier(const Settings& settings) : _color(settings.Color) {}
  std::string GetPrefix() const override;
  std::string GetSufix() const override { return "</color>"; }

 private:
  engine::Color _color;
};

class RichTextUnderlineModifier final : public BaseRichTextModifier {
 public:
  std::string GetPrefix() const override { return "<u>"; }
  std::string GetSufix() const override { return "</u>"; }
};

class RichTextUrl final : public BaseRichTextModifier {
 public:
  struct Settings {
    explicit Settings(std::string link) : Link(std::move(link)) {}
    std::string Link;
  };
  explicit RichTextUrl(Settings settings) : _settings(std::move(settings)) {}
  std::string GetPrefix() const override { return "<link=\"" + _settings.Link + "\">"; }
  std::string GetSufix() const override { return "</link>"; }

 private:
  Settings _settings;
};

class RichTextSizeModifier final : public BaseRichTextModifier {
 public:
  struct Settings {
    explicit Settings(bool isPercentage) : IsPercentage(isPercentage) {}
    float FontSize = 10.f;
    bool IsPercentage = false;
  };
  explicit RichTextSizeModifier(const Settings& settings)
      : _isPercentage(settings.IsPercentage), _fontSize(settings.FontSize) {}
  std::string GetPrefix() const override;
  std::string GetSufix() const override { return "</size>"; }

 private:
  bool _isPercentage;
  float _fontSize;
};

class RichTextVerticalOffsetModifier final : public BaseRichTextModifier {
 public:
  struct Settings {
    Settings(float verticalOffset, bool usesPixels)
        : VerticalOffset(verticalOffset), UsesPixels(usesPixels) {}
    float VerticalOffset = 0.f;
    bool UsesPixels = false;
  };
  explicit RichTextVerticalOffsetModifier(const Settings& settings)
      : _usesPixels(settings.UsesPixels), _verticalOffset(settings.VerticalOffset) {}
  std::string GetPrefix() const override;
  std::string GetSufix() const override;

 private:
  bool IsZero() const;

  bool _usesPixels;
  float _verticalOffset;
};

class RichText {
 public:
  explicit RichText(std::string content) : _content(std::move(content)) {}
  void ApplyModifier(const BaseRichTextModifier& modifier) {
    _content = modifier.GetPrefix() + _content + modifier.GetSufix();
  }
  const std::string& ToString() const { return _content; }

 private:
  std::string _content;
};

// An inline sprite: <sprite name="KEY">, wrapped by modifiers like RichText.
class RichTextIcon {
 public:
  explicit RichTextIcon(std::string spriteKey)
      : _spriteKey(std::move(spriteKey)), _textValue(GetValueWithoutModificator()) {}
  std::string GetValueWithoutModificator() const { return "<sprite name=\"" + _spriteKey + "\">"; }
  void ApplyModifier(const BaseRichTextModifier& modifier) {
    _textValue = modifier.GetPrefix() + _textValue + modifier.GetSufix();
  }
  const std::string& ToString() const { return _textValue; }

 private:
  std::string _spriteKey;
  std::string _textValue;
};

// The float's shortest decimal text (10, 12.5).
std::string ShortestFloatText(float value);

}  // namespace zq
