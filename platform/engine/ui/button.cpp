/*
 * Tests interactability at the moment of the click; a click on a blocked button raises nothing.
 */
#include "platform/engine/ui/button.h"

namespace engine {

void Button::DescribeFields(FieldList<Button>& f) {
  DescribeSelectableFields(f);
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  on_click_.Raise();
}

}  // namespace engine
