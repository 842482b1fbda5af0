// CanvasGroupExtentions: the canvas-group shortcut that shows a group with its input on, or
// hides it with its input off.
//
//   CanvasGroupExtentions::SetActive(group, false);   // alpha 0, not interactable, no raycasts
#pragma once

namespace engine {
class CanvasGroup;
}

namespace zq {

class CanvasGroupExtentions {
 public:
  // Alpha 1 or 0, interactable and raycast blocking set to `active`; a null group is ignored.
  static void SetActive(engine::CanvasGroup* group, bool active);
};

}  // namespace zq
