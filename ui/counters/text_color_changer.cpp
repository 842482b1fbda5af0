/*
 * Keeps labels and their colours in two parallel lists, which Activate and Deactivate walk.
 */
#include "ui/counters/text_color_changer.h"

#include "platform/engine/game_object.h"

namespace zq {

void TextColorChanger::Prepare() {
  // Call this while the labels show their own colours; after Activate it would record colorToApply
  // as the original.
  allTextFields.clear();
  allColors.clear();
  for (engine::Label* label : GetGameObject().GetComponentsInChildren<engine::Label>(true)) {
    allTextFields.emplace_back(label);
    allColors.push_back(label->GetColor());
  }
  initialized = true;
}

void TextColorChanger::Activate() {
  if (!initialized) return;
  for (const engine::Ref<engine::Label>& ref : allTextFields) {
    if (engine::Label* label = ref.Get()) label->SetColor(colorToApply);
  }
}

void TextColorChanger::Deactivate() {
  if (!initialized) return;
  for (size_t i = 0; i < allTextFields.size(); ++i) {
    // A destroyed label is skipped but keeps its slot, so later indexes still match their colours.
    if (engine::Label* label = allTextFields[i].Get()) label->SetColor(allColors[i]);
  }
}

}  // namespace zq
