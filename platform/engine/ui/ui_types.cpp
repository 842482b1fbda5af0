/*
 * Moves the UI version on with every Touch, and marks objects for layout unless only the look
 * changed.
 */
#include "platform/engine/ui/ui_types.h"

#include "platform/engine/change_marks.h"
#include "platform/engine/component.h"

namespace engine {

void UiChanges::Touch() {
  ++version_;
  ChangeMarks::Everything();
}

void UiChanges::Touch(UiChange change) {
  ++version_;
  if (change != UiChange::Look) ChangeMarks::Everything();
}

void UiChanges::Touch(const Component& element, UiChange change) {
  ++version_;
  if (change == UiChange::Look) return;
  // Without an object to mark, the change has to count as concerning everything.
  if (!element.IsAttached()) {
    ChangeMarks::Everything();
  } else if (change == UiChange::Placement) {
    ChangeMarks::Placement(element.GetGameObject());
  } else {
    ChangeMarks::Content(element.GetGameObject());
  }
}

}  // namespace engine
