/*
 * Listens to the mask's button while enabled and turns a click on it into a search for a target,
 * then a replayed press and click. The search runs from strict to loose and stops at the first
 * hit. OnEnable and OnDisable share `listening_`, which keeps repeated enabling from registering
 * twice.
 */
#include "ui/widgets/masked_ui_interactions.h"

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/pointer_events.h"

namespace zq {

void MaskedUiInteractions::DescribeFields(engine::FieldList<MaskedUiInteractions>& f) {
  f.Add("_button", &MaskedUiInteractions::_button)
      .Add("_raycastOrigin", &MaskedUiInteractions::_raycastOrigin);
}

base::Callback<void()> MaskedUiInteractions::Listener() {
  // Adding and removing both build the callback here, from the same object and method, so they
  // describe the same listener.
  return base::Callback<void()>::Bind(this, &MaskedUiInteractions::OnClick);
}

void MaskedUiInteractions::OnEnable() {
  if (_button && !listening_) {
    _button->AddListener(Listener());
    listening_ = true;
  }
}

void MaskedUiInteractions::OnDisable() {
  if (_button && listening_) _button->RemoveListener(Listener());
  listening_ = false;
}

void MaskedUiInteractions::OnClick() {
  if (!_raycastOrigin) return;
  const engine::Vector3 position = _raycastOrigin->WorldPosition();
  engine::Component* found =
      _componentFinder.FindUiComponentInWorldPosition<CommonButton>(position, _button.Get());
  if (!found) {
    found = _componentFinder.FindUiComponentInWorldPosition<engine::Button>(position, nullptr);
  }
  if (!found) {
    // This pass tests rectangles instead of raycast hits, so it can find a button the raycaster
    // does not report.
    found = _componentFinder.FindComponentInWorldPosition<CommonButton>(position, _button.Get());
  }
  if (!found) return;
  _backgroundComponent = found;
  engine::GameObject& target = found->GetGameObject();
  // The events carry the target's screen centre, not the place tapped.
  engine::Vector2 screen;
  engine::EventSystem::ScreenCenterOf(target, screen);
  engine::PointerEventData down;
  down.position = down.pressPosition = screen;
  down.pointerPress = &target;
  down.eligibleForClick = true;
  for (auto* handler : target.GetComponents<engine::IPointerDownHandler>()) {
    handler->OnPointerDown(down);
  }
  engine::PointerEventData click;
  click.position = click.pressPosition = screen;
  click.pointerPress = &target;
  click.eligibleForClick = true;
  click.clickCount = 1;
  for (auto* handler : target.GetComponents<engine::IPointerClickHandler>()) {
    handler->OnPointerClick(click);
  }
}

}  // namespace zq
