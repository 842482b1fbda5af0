// InputField: a one-line text box. What is typed goes through the field's validation first: with
// `alphanumeric` only ASCII letters and digits are kept, and nothing past `characterLimit`
// characters (0: no limit) is taken. The text shows in `textComponent`; `placeholder` shows
// while the text is empty. A tap focuses the field (the device keyboard's target); the window's
// keys and the scripted `type` step reach it through TypeText.
//
//   field->alphanumeric = true;
//   field->characterLimit = 25;
//   field->TypeText("Zico 10!");   // text() == "Zico10"
//
// Not a rich-text editor: no selection, no caret position, no multi-line input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/pointer_events.h"

namespace zq {

class InputField : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void DescribeFields(engine::FieldList<InputField>& f) {
    f.Add("textComponent", &InputField::textComponent)
        .Add("placeholder", &InputField::placeholder)
        .Add("characterLimit", &InputField::characterLimit)
        .Add("alphanumeric", &InputField::alphanumeric);
  }

  const std::string& text() const { return text_; }
  // Replaces the text, validated as typed text is.
  void SetText(std::string_view value);
  // Appends what a keyboard typed, character by character, keeping what validation lets by.
  void TypeText(std::string_view typed);
  // Removes the last character (the keyboard's backspace).
  void DeleteBackward();
  bool IsFocused() const { return focused_; }
  void OnPointerClick(engine::PointerEventData&) override { focused_ = true; }

  // Whether `c`, a whole UTF-8 character, may be typed into a field with these settings.
  static bool IsAccepted(std::string_view character, bool alphanumeric);

  engine::Ref<engine::Label> textComponent;
  engine::Ref<engine::GameObject> placeholder;
  int32_t characterLimit = 0;
  bool alphanumeric = false;

 private:
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace zq
