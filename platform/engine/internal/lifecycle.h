// The engine's object store operations: making, moving, waking and tearing down game objects
// and components. Internal to platform/engine; game code uses the public calls of GameObject,
// Engine and the free functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/internal/scene_data.h"

namespace engine::internal {

class Lifecycle {
 public:
  // A game object in no scene (a template's object, or a copy before it is placed).
  static std::unique_ptr<GameObject> NewObject(std::string name);

  // Places a detached tree under `parent`, or at the end of `scene`'s roots, and wakes it.
  static GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent,
                           SceneData* scene);
  // Appends `child` to `parent` without waking anything (building a detached tree).
  static GameObject* AppendChild(GameObject& parent, std::unique_ptr<GameObject> child);
  static void SetActiveSelfQuietly(GameObject& object, bool active) {
    object.active_self_ = active;
  }

  // Brings every object and component of the subtree to the state its flags ask for: a first
  // Awake, OnEnable or OnDisable. Re-entrant: hooks may change the hierarchy.
  static void RefreshLive(GameObject& object);
  static void SyncComponent(Component& component);

  // Runs OnDisable and OnDestroy over the subtree and frees it, detaching it from its parent or
  // scene.
  static void DestroyObjectNow(GameObject& object);
  static void DestroyComponentNow(Component& component);
  // The same for a scene's roots (unload or shutdown); the scene record stays.
  static void DestroySceneObjects(SceneData& scene);

  static void SetScene(GameObject& object, SceneData* scene);
  // The owning slot of an object: its parent's child list entry or its scene's root entry.
  static std::unique_ptr<GameObject> Detach(GameObject& object);

  // Moves an object to the first place of its owning list (parent's children or scene roots).
  static void MoveToFirstSibling(GameObject& object);
  static void MoveToLastSibling(GameObject& object);
  static void OrderChanged(GameObject& object);

  static bool IsStarted(const Component& c) { return c.started_; }

  // Counts the changes that can change which components a frame updates, or their order: a
  // component added, started, enabled or disabled, freed, or found to have an empty hook; an
  // object activated or deactivated, placed, moved or freed; a scene loaded or unloaded. The
  // engine keeps its update lists while it stays the same.
  static uint64_t UpdateOrderGeneration() { return update_order_generation_; }
  static void UpdateOrderChanged() { ++update_order_generation_; }
  static bool IsDying(const GameObject& o) { return o.dying_; }

 private:
  static void MarkDying(GameObject& object);
  static void CallOnDestroy(GameObject& object);

  static inline uint64_t update_order_generation_ = 0;
};

}  // namespace engine::internal
