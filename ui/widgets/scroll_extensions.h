// ScrollExtensions: scrolling a vertical list to an entry. SetPosition waits one frame (so that
// layout has run), then puts the entry `index` of `count` equally tall entries at the top of the
// view: index 0 or less scrolls to the top. Start the routine on the routine scheduler.
//
// RectTransformExtensions: a transform's local rectangle in world space, its size scaled.
#pragma once

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/routines/routine.h"

namespace zq {

class ScrollExtensions {
 public:
  static routines::Routine SetPosition(engine::Ref<engine::ScrollRect> scrollRect, int index,
                                       int count, engine::Ref<engine::RectTransform> container);
};

class RectTransformExtensions {
 public:
  static engine::Rect GetWorldSpaceRect(const engine::RectTransform& pRectTransform, float pScale);
};

}  // namespace zq
