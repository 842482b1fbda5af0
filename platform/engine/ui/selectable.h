// engine::Selectable: the base of the controls a player presses (buttons, toggles, drop-downs).
//
// A selectable is interactable when its own switch is on and no enabled canvas group on its
// object or above it is non-interactable. A non-interactable control ignores pointers (they are
// still caught: a disabled button on top blocks what lies below it, as a player would expect).
// The pressed state lasts from a down on it to the matching up.
//
// Template fields (on every selectable): "interactable", "targetGraphic".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_events.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Own switch and canvas groups, on an active and enabled component.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  // The graphic that shows the control (for effects); may be null.
  Graphic* TargetGraphic() const { return target_graphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic) { target_graphic_ = graphic; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

 protected:
  template <class C>
  static void DescribeSelectableFields(FieldList<C>& fields) {
    fields.Add("interactable", static_cast<bool C::*>(&Selectable::interactable_))
        .Add("targetGraphic", static_cast<Ref<Graphic> C::*>(&Selectable::target_graphic_));
  }
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_graphic_;
};

}  // namespace engine
