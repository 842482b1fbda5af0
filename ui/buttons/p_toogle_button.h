// P_ToogleButton: a button with two looks, normal and selected: SetSelected puts the selected
// sprite on its image and the selected colour on its text, or the normal ones. Either reference
// may be absent.
//
// Template fields: "buttonImage" (image), "button" (engine button), "text" (label),
// "normalSprite", "normalFontColor", "selectedSprite", "selectedFontColor".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"

namespace zq {

class P_ToogleButton : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_ToogleButton>& f) {
    f.Add("buttonImage", &P_ToogleButton::buttonImage)
        .Add("button", &P_ToogleButton::button)
        .Add("text", &P_ToogleButton::text)
        .Add("normalSprite", &P_ToogleButton::normalSprite)
        .Add("normalFontColor", &P_ToogleButton::normalFontColor)
        .Add("selectedSprite", &P_ToogleButton::selectedSprite)
        .Add("selectedFontColor", &P_ToogleButton::selectedFontColor);
  }

  void SetSelected(bool selected) {
    if (buttonImage) buttonImage->SetSprite(selected ? selectedSprite : normalSprite);
    if (text) text->SetColor(selected ? selectedFontColor : normalFontColor);
  }

  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> text;
  engine::Sprite normalSprite;
  engine::Color normalFontColor = engine::Color::White();
  engine::Sprite selectedSprite;
  engine::Color selectedFontColor = engine::Color::White();
};

}  // namespace zq
