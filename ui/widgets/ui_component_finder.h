// UiComponentFinder: the UI component of a type at a world position.
// FindUiComponentInWorldPosition asks the UI raycaster: it projects the position (canvas units)
// to the screen through each raycastable root canvas in turn and walks that point's hits,
// topmost first, answering the first object active in the hierarchy that carries a T other
// than `componentToSkip`. FindComponentInWorldPosition
// walks the scene's active T components (in the engine's order) and answers the first, other
// than `componentToSkip`, whose own rectangle contains the position brought into its local
// space (x and y); nullptr when none does. There T may also be an interface that components
// implement (IDragAndDrop): only components that are one are looked at, so a full-screen parent
// of another kind never hides them. Finders never fail.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

class UiComponentFinder {
 public:
  template <class T>
  T* FindUiComponentInWorldPosition(engine::Vector3 position, const T* componentToSkip) const {
    engine::Engine* e = engine::Engine::Current();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!e || !events) return nullptr;
    for (engine::Canvas* canvas : e->template FindObjectsOfType<engine::Canvas>()) {
      engine::GameObject& go = canvas->GetGameObject();
      if (!go.ActiveInHierarchy() || !canvas->IsActiveAndEnabled() || !canvas->Raycastable())
        continue;
      if (go.Parent() && go.Parent()->template GetComponentInParent<engine::Canvas>()) continue;
      const engine::Vector2 screen = canvas->CanvasToScreenPoint({position.x, position.y});
      for (const engine::RaycastResult& hit : events->RaycastAll(screen)) {
        engine::GameObject* hitObject = hit.gameObject.Get();
        if (!hitObject || !hitObject->ActiveInHierarchy()) continue;
        T* found = hitObject->template GetComponent<T>();
        if (found && found != componentToSkip) return found;
      }
    }
    return nullptr;
  }

  template <class T>
  T* FindComponentInWorldPosition(engine::Vector3 position, const T* componentToSkip) const {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    for (T* candidate : e->template FindObjectsOfType<T>()) {
      if (candidate == componentToSkip) continue;
      // T may be an interface that components implement.
      auto* component = dynamic_cast<engine::Component*>(candidate);
      if (!component) continue;
      engine::GameObject& go = component->GetGameObject();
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
