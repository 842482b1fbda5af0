// engine::Button: a control that raises OnClick when tapped while interactable.
//
//   button->OnClick().Add([&] { Buy(); });
//
// Template fields: the selectable's.
#pragma once

#include "base/event.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  static void DescribeFields(FieldList<Button>& fields);

  base::Event<void()>& OnClick() { return on_click_; }

  void OnPointerClick(PointerEventData& event) override;

 private:
  base::Event<void()> on_click_;
};

}  // namespace engine
