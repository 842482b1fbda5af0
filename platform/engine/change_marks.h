// engine::ChangeMarks: where in the hierarchy something changed, for work that reads a part of
// the tree and wants to skip itself when that part stood still (the UI's layout groups, content
// size fitters, scroll views and canvases).
//
// Each game object keeps two marks: the epoch of the last change of its own placement (its
// rectangle, or what decides it: its parent, its activation) and the epoch of the last change
// anywhere in its sub-tree (itself included: a field, a component, a child added, moved or
// going). A change marks the object and walks up its ancestors' sub-tree marks; the walk stops
// at an ancestor already marked in the current epoch, so changes made together cost one walk.
//
// A piece of work that read a part of the tree closes the current epoch when it is done (Close)
// and keeps the epoch it got: every mark made from then on is later than it, every mark made
// before or during its own work is not.
//
//   if (built_ != 0 && !ChangeMarks::SubtreeMarkedAfter(go, built_) &&
//       !ChangeMarks::PlacementMarkedAfter(go, built_)) {
//     return;  // nothing it reads changed
//   }
//   Rebuild();
//   built_ = ChangeMarks::Close();
#pragma once

#include <cstdint>

#include "platform/engine/fwd.h"

namespace engine {

class ChangeMarks {
 public:
  // Something of the object that its ancestors may read changed (a field, a component, its
  // children): its sub-tree and its ancestors' are marked.
  static void Content(GameObject& object);
  // The object's own rectangle may have changed, and with it its descendants': its placement
  // is marked, and its sub-tree as by Content.
  static void Placement(GameObject& object);
  // The order of a parent's children (or, with none, of a scene's roots) changed: the parent is
  // marked as by Content, and the count of reorders moves on. That count is part of the UI's
  // version (engine::UiChanges), since the order is what the renderer draws in.
  static void Reordered(GameObject* parent);
  static uint64_t Reorders() { return reorders_; }
  // Something every part of the tree may read changed (a setting of no one object).
  static void Everything() { everything_at_ = epoch_; }

  // Ends the current epoch and returns it (never 0: 0 stands for "never done").
  static uint64_t Close() { return epoch_++; }

  // Whether the object's sub-tree, itself included, was marked after `epoch`, or everything was.
  static bool SubtreeMarkedAfter(const GameObject& object, uint64_t epoch);
  // Whether the placement of the object or of one of its ancestors was marked after `epoch`, or
  // everything was: the object's rectangle may not be what it was then.
  static bool PlacementMarkedAfter(const GameObject& object, uint64_t epoch);

 private:
  static inline uint64_t epoch_ = 1;
  static inline uint64_t everything_at_ = 0;
  static inline uint64_t reorders_ = 0;
};

}  // namespace engine
