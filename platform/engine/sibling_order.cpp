/*
 * Moves an object to either end of the list that owns it, which is its parent's children or,
 * without a parent, its scene's roots. Each move rotates the owning pointers inside the vector, so
 * no object is destroyed or reallocated, and then reports the new order through OrderChanged.
 */
#include "platform/engine/sibling_order.h"

#include <algorithm>

#include "platform/engine/change_marks.h"
#include "platform/engine/internal/lifecycle.h"

namespace engine {

void SetAsFirstSibling(GameObject& object) {
  internal::Lifecycle::MoveToFirstSibling(object);
}

void SetAsLastSibling(GameObject& object) {
  internal::Lifecycle::MoveToLastSibling(object);
}

namespace internal {

// The siblings' order is what the parent's layout places and what the renderer draws: a move
// alone changes the picture.
void Lifecycle::OrderChanged(GameObject& object) {
  ChangeMarks::Reordered(object.parent_);
  UpdateOrderChanged();
}

void Lifecycle::MoveToFirstSibling(GameObject& object) {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (object.parent_ != nullptr) {
    list = &object.parent_->children_;
  } else if (object.scene_ != nullptr) {
    list = &object.scene_->roots;
  }
  if (list == nullptr) return;
  auto it =
      std::find_if(list->begin(), list->end(),
                   [&object](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
  // An object already first returns here, so no change is reported for it.
  if (it == list->end() || it == list->begin()) return;
  // Moving C in [A, B, C, D] gives [C, A, B, D].
  std::rotate(list->begin(), it, it + 1);
  OrderChanged(object);
}

void Lifecycle::MoveToLastSibling(GameObject& object) {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (object.parent_ != nullptr) {
    list = &object.parent_->children_;
  } else if (object.scene_ != nullptr) {
    list = &object.scene_->roots;
  }
  if (list == nullptr) return;
  auto it =
      std::find_if(list->begin(), list->end(),
                   [&object](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
  // The end test must come first, since it + 1 is not valid on the end iterator.
  if (it == list->end() || it + 1 == list->end()) return;
  // Moving B in [A, B, C, D] gives [A, C, D, B].
  std::rotate(it, it + 1, list->end());
  OrderChanged(object);
}

}  // namespace internal
}  // namespace engine
