/*
 * Stamps changes with the current epoch, content spreading up to the ancestors when marked and
 * placement staying on one object, and answers whether a stamp is later than an epoch the caller
 * kept.
 */
#include "platform/engine/change_marks.h"

#include "platform/engine/game_object.h"

namespace engine {

void ChangeMarks::Content(GameObject& object) {
  const uint64_t epoch = epoch_;
  // An ancestor marked in this epoch has had its own ancestors marked with it.
  for (GameObject* o = &object; o != nullptr && o->subtree_marked_at_ != epoch; o = o->parent_) {
    o->subtree_marked_at_ = epoch;
  }
}

void ChangeMarks::Placement(GameObject& object) {
  object.placement_marked_at_ = epoch_;
  Content(object);
}

bool ChangeMarks::SubtreeMarkedAfter(const GameObject& object, uint64_t epoch) {
  return everything_at_ > epoch || object.subtree_marked_at_ > epoch;
}

bool ChangeMarks::PlacementMarkedAfter(const GameObject& object, uint64_t epoch) {
  if (everything_at_ > epoch) return true;
  // Placement stamps only the object itself, so a moved ancestor is found by climbing here.
  for (const GameObject* o = &object; o != nullptr; o = o->parent_) {
    if (o->placement_marked_at_ > epoch) return true;
  }
  return false;
}

void ChangeMarks::Reordered(GameObject* parent) {
  if (parent != nullptr) Content(*parent);
  ++reorders_;
}

}  // namespace engine
