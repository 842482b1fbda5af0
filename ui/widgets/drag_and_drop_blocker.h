// Drag blocking on the line-up screen: areas that send a dragged card back.
//
// - DragAndDropBlocker raises OnDraggingInside when a pointer enters its area (OnPointerEnter,
//   called by whoever delivers the pointer's entering).
// - DragAndDropBlockerDraggable finds, in its late frame steps until it has one, the card
//   container (an engine component that is an IDragAndDrop) under its own world position and
//   follows its drag-started event; StartGoBackAnimation cancels a started drag and sends the
//   card back, and does nothing while no drag has started.
// - DragAndDropBlockerManager, when first woken, makes every blocker's entering call
//   StartGoBackAnimation on every draggable.
#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "ui/widgets/i_drag_and_drop.h"

namespace zq {

class DragAndDropBlocker : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<DragAndDropBlocker>&) {}
  void OnPointerEnter() { OnDraggingInside.Raise(); }

  base::Event<void()> OnDraggingInside;
};

class DragAndDropBlockerDraggable : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<DragAndDropBlockerDraggable>&) {}

  // How a card container under a world position is found; the default takes the first of the
  // scene's components that are an IDragAndDrop whose rectangle holds the position (components
  // of other kinds under it are passed over).
  std::function<IDragAndDrop*(const engine::Vector3&)> findContainer;

  void StartGoBackAnimation();
  bool DragStarted() const { return _dragAndDropStarted; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  IDragAndDrop* _dragAndDropComponent = nullptr;
  engine::Ref<engine::Component> containerComponent_;
  base::EventHandle startedHandle_;
  bool _dragAndDropStarted = false;
};

class DragAndDropBlockerManager : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<DragAndDropBlockerManager>& f) {
    f.Add("_draggables", &DragAndDropBlockerManager::_draggables)
        .Add("_blockers", &DragAndDropBlockerManager::_blockers);
  }
  void BroadcastGoBackAnimation();

  std::vector<engine::Ref<DragAndDropBlockerDraggable>> _draggables;
  std::vector<engine::Ref<DragAndDropBlocker>> _blockers;

 protected:
  void Awake() override;
};

}  // namespace zq
