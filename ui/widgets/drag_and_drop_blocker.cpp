/*
 * Carries a blocker's event through the manager to each draggable, which then cancels the drag of
 * the container it is bound to. Binding happens in LateUpdate, and the container's start event
 * sets the flag that StartGoBackAnimation requires and clears.
 */
#include "ui/widgets/drag_and_drop_blocker.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/widgets/ui_component_finder.h"

namespace zq {

void DragAndDropBlockerDraggable::LateUpdate() {
  // A raw pointer cannot show that its target is gone, so the ref to the same object is tested
  // beside it. When either is empty, the search runs again on each late update until a container
  // is found.
  if (_dragAndDropComponent && containerComponent_) return;
  _dragAndDropComponent = nullptr;
  const engine::Vector3 position =
      GetGameObject().GetComponent<engine::RectTransform>()
          ? GetGameObject().GetComponent<engine::RectTransform>()->WorldPosition()
          : engine::Vector3{};
  IDragAndDrop* found = nullptr;
  if (findContainer) {
    found = findContainer(position);
  } else {
    // Only card containers count: whatever else lies under the card (a full-screen parent, the
    // card's own images) is passed over.
    found = UiComponentFinder().FindComponentInWorldPosition<IDragAndDrop>(position, nullptr);
  }
  if (!found) return;
  _dragAndDropComponent = found;
  containerComponent_ = dynamic_cast<engine::Component*>(found);
  engine::Ref<DragAndDropBlockerDraggable> self = this;
  // The callback holds a ref, not a bare this, and tests it before writing the flag.
  startedHandle_ = found->DragAndDropStarted().Add([self](IDragAndDrop&) {
    if (self) self->_dragAndDropStarted = true;
  });
}

void DragAndDropBlockerDraggable::StartGoBackAnimation() {
  if (!_dragAndDropStarted || !_dragAndDropComponent || !containerComponent_) return;
  _dragAndDropComponent->CancelDragAndDrop();
  _dragAndDropComponent->MoveToOriginalPosition();
  // A second blocker entered during the same drag now does nothing until the start event is raised
  // again.
  _dragAndDropStarted = false;
}

void DragAndDropBlockerDraggable::OnDestroy() {
  // The event belongs to the container, so it is touched only while the container's ref holds.
  if (_dragAndDropComponent && containerComponent_ && startedHandle_) {
    _dragAndDropComponent->DragAndDropStarted().Remove(startedHandle_);
  }
  _dragAndDropComponent = nullptr;
  startedHandle_ = {};
}

void DragAndDropBlockerManager::Awake() {
  engine::Ref<DragAndDropBlockerManager> self = this;
  for (auto& blocker : _blockers) {
    if (!blocker) continue;
    blocker->OnDraggingInside.Add([self] {
      if (self) self->BroadcastGoBackAnimation();
    });
  }
}

void DragAndDropBlockerManager::BroadcastGoBackAnimation() {
  for (auto& draggable : _draggables) {
    if (draggable) draggable->StartGoBackAnimation();
  }
}

}  // namespace zq
