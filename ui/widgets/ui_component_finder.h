// UiComponentFinder: the UI component of a type at a world position. FindComponentInWorldPosition
// walks the scene's active T components (in the engine's order) and answers the first, other
// than `componentToSkip`, whose own rectangle contains the position brought into its local
// space (x and y); nullptr when none does. Finders never fail.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

class UiComponentFinder {
 public:
  template <class T>
  T* FindComponentInWorldPosition(engine::Vector3 position, const T* componentToSkip) const {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    for (T* candidate : e->template FindObjectsOfType<T>()) {
      if (candidate == componentToSkip) continue;
      engine::GameObject& go = candidate->GetGameObject();
      if (!go.ActiveInHierarchy()) continue;
      auto* rt = go.template GetComponent<engine::RectTransform>();
      engine::Vector2 local;
      if (!rt || !rt->WorldToLocal({position.x, position.y}, local)) continue;
      if (rt->GetRect().Contains(local)) return candidate;
    }
    return nullptr;
  }
};

}  // namespace zq
