/*
 * Applies one alpha to the button and its labels and coin, skipping absent references.
 */
#include "ui/buttons/p_button_modifier.h"

namespace zq {
namespace {

// Takes the colour by value, so the caller's red, green and blue pass through and only alpha is
// replaced.
engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace

void P_ButtonModifier::EnableButton(bool enabled) {
  const float alpha = enabled ? 1.f : disabledAlpha;
  if (button) {
    button->SetIsInteractable(enabled);
    button->SetButtonColor(WithAlpha(button->ButtonColor(), alpha));
  }
  if (buttonText) buttonText->SetColor(WithAlpha(buttonText->GetColor(), alpha));
  if (coinImage) coinImage->SetColor(WithAlpha(coinImage->GetColor(), alpha));
  if (costText) costText->SetColor(WithAlpha(costText->GetColor(), alpha));
}

}  // namespace zq
