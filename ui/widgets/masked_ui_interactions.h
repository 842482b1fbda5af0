// MaskedUiInteractions: the click-through of a tutorial mask. The mask's own button covers the
// screen except for a hole; a tap on it is passed to the control behind the hole at the world
// position of `_raycastOrigin`: first a CommonButton under the UI raycast (other than the mask's
// own), else an engine button under it, else any active CommonButton whose rectangle holds the
// position. The control found gets a pointer-down and then a click, as if tapped. Nothing
// behind the mask: nothing happens.
#pragma once

#include "base/callback.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/buttons/common_button.h"
#include "ui/widgets/ui_component_finder.h"

namespace zq {

class MaskedUiInteractions : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<MaskedUiInteractions>& f);

  // The component the last tap went to (null before one).
  engine::Component* BackgroundComponent() const { return _backgroundComponent.Get(); }

  engine::Ref<CommonButton> _button;
  engine::Ref<engine::RectTransform> _raycastOrigin;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();
  base::Callback<void()> Listener();

  engine::Ref<engine::Component> _backgroundComponent;
  UiComponentFinder _componentFinder;
  bool listening_ = false;
};

}  // namespace zq
