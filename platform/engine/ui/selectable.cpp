/*
 * Tracks whether a control is pressed and whether it may react; switching it off or disabling it
 * ends a press.
 */
#include "platform/engine/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) pressed_ = false;
  UiChanges::Touch(*this, UiChange::Look);
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Released without asking IsInteractable, so a control blocked in the middle of a press does not
  // stay pressed.
  pressed_ = false;
}

void Selectable::OnDisable() {
  pressed_ = false;
  UiChanges::Touch(*this, UiChange::Look);
}

}  // namespace engine
