// IDragAndDrop: what the drag blocking needs of a line-up card container: the event raised when
// a drag of its card begins, cancelling the running drag, and sending the card back to its
// resting place.
#pragma once

#include "base/event.h"

namespace zq {

class IDragAndDrop {
 public:
  virtual ~IDragAndDrop() = default;
  virtual base::Event<void(IDragAndDrop&)>& DragAndDropStarted() = 0;
  virtual void CancelDragAndDrop() = 0;
  virtual void MoveToOriginalPosition() = 0;
};

}  // namespace zq
