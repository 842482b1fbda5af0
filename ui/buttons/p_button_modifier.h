// P_ButtonModifier: dims a priced button while it cannot be used: EnableButton(false) makes the
// button not interactable and sets the alpha of its colour, its text, its coin and its cost to
// disabledAlpha (red, green and blue kept); EnableButton(true) brings them back to 1. Any of the
// references may be absent.
//
// Template fields: "button" (CommonButton), "coinImage" (image), "costText", "buttonText"
// (labels), "disabledAlpha".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"

namespace zq {

class P_ButtonModifier : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_ButtonModifier>& f) {
    f.Add("button", &P_ButtonModifier::button)
        .Add("coinImage", &P_ButtonModifier::coinImage)
        .Add("costText", &P_ButtonModifier::costText)
        .Add("buttonText", &P_ButtonModifier::buttonText)
        .Add("disabledAlpha", &P_ButtonModifier::disabledAlpha);
  }

  void EnableButton(bool enabled);

  engine::Ref<CommonButton> button;
  engine::Ref<engine::Image> coinImage;
  engine::Ref<engine::Label> costText;
  engine::Ref<engine::Label> buttonText;
  float disabledAlpha = 0.4f;
};

}  // namespace zq
