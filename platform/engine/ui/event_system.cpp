/*
 * Turns screen points into pointer events on UI objects: presses, moves, releases and scrolls find
 * the topmost graphic under the point, climb to the nearest object with a fitting handler and send
 * the event there. A press stores its targets in the pointer's record, and later moves, the
 * release or a cancel read them back, so the calls go down, moves, then up or cancel. Two maps
 * keyed by pointer id hold that state: the event data and the pressed flag. The drivers that take
 * an object work out its screen centre and use the same entry points. A process-wide list of
 * enabled systems decides which one is current.
 */
#include "platform/engine/ui/event_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log/log.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input.h"
#include "platform/engine/ui/mask.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

namespace {

// Enabled event systems, the latest last.
std::vector<Ref<EventSystem>>& Systems() {
  // A function-local static is built on first use, so the list exists however early a component
  // registers.
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// The nearest object, from `start` up, with an active and enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* start) {
  // The start object itself counts, and a null start gives nullptr. For a label inside a button,
  // the label has no click handler, so the climb returns the button. A disabled handler does not
  // stop the climb.
  for (GameObject* o = start; o != nullptr; o = o->Parent()) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c) != nullptr) return o;
    }
  }
  return nullptr;
}

// Sends the event to every active and enabled component of `target` implementing I. Handlers
// may change the object's components: the list is taken first and each is checked again.
template <class I, class Send>
bool Execute(GameObject* target, Send send) {
  if (target == nullptr) return false;
  std::vector<Ref<Component>> components;
  for (size_t i = 0; i < target->ComponentCount(); ++i)
    components.emplace_back(target->ComponentAt(i));
  bool sent = false;
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    // An earlier handler of the same event may have destroyed this component or switched it off;
    // either way it is passed over and the rest still get the event.
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    if (I* handler = dynamic_cast<I*>(c)) {
      send(*handler);
      sent = true;
    }
  }
  return sent;
}

// A hit on a child counts as a hit on the object, as with the label that covers a button. A null
// hit gives false.
bool IsSelfOrBelow(const GameObject* hit, const GameObject& object) {
  for (const GameObject* o = hit; o != nullptr; o = o->Parent()) {
    if (o == &object) return true;
  }
  return false;
}

}  // namespace

EventSystem* EventSystem::Current() {
  auto& systems = Systems();
  // Destroyed systems leave null refs behind; they are swept first so that the last entry is a
  // live one.
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return s == nullptr; });
  return systems.empty() ? nullptr : systems.back().Get();
}

EventSystem& EventSystem::Ensure() {
  if (EventSystem* current = Current()) return *current;
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "EventSystem::Ensure needs an engine");
  GameObject* go = engine->CreateGameObject("EventSystem");
  engine->DontDestroyOnLoad(go);
  auto* system = go->AddComponent<EventSystem>();
  // Adding the component may already have registered it through OnEnable. It is appended only when
  // it is not the current one, which avoids a double entry.
  if (Current() != system) Systems().emplace_back(system);
  return *system;
}

void EventSystem::OnEnable() {
  auto& systems = Systems();
  // The system's own entry is removed before it is appended again, so it is listed once and a
  // re-enabled system moves to the back, where Current looks.
  std::erase_if(systems, [&](const Ref<EventSystem>& s) { return s == nullptr || s == this; });
  systems.emplace_back(this);
}

void EventSystem::OnDisable() {
  for (auto& [id, data] : pointers_) {
    // Held pointers are let go so that press targets get their up and drags their end.
    // PointerCancel does not test whether the system is enabled, so it still works here, where
    // PointerUp could refuse.
    if (pressed_[id]) PointerCancel(id);
  }
  // With this system gone, the one enabled before it takes over: after A and then B are enabled,
  // disabling B makes A current again.
  std::erase_if(Systems(), [&](const Ref<EventSystem>& s) { return s == nullptr || s == this; });
}

void EventSystem::OnDestroy() {
  // Does nothing when OnDisable has already removed the entry.
  std::erase_if(Systems(), [&](const Ref<EventSystem>& s) { return s == nullptr || s == this; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen_point) const {
  std::vector<RaycastResult> hits;
  const std::vector<Canvas*> layers = Canvas::LayersInDrawOrder();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    Canvas& canvas = **layer;
    if (!canvas.Raycastable()) continue;
    // Rectangles and masks are tested in the canvas's own space, so the screen point is converted
    // anew for each layer.
    const Vector2 point = canvas.ScreenToCanvasPoint(screen_point);
    // The walk goes in draw order but hits are wanted topmost first, so the graphics are gathered
    // here and then tested from the back.
    std::vector<Graphic*> graphics;  // in draw order
    canvas.Walk({.enter =
                     [&](GameObject& go) {
                       for (Graphic* g : go.GetComponents<Graphic>()) {
                         if (g->IsActiveAndEnabled() && g->RaycastTarget()) graphics.push_back(g);
                       }
                       return true;
                     },
                 .exit = nullptr});
    // The test comes before the decrement, so the unsigned index never wraps within the loop:
    // three graphics give 2, 1, 0, and an empty list gives no pass.
    for (size_t i = graphics.size(); i-- > 0;) {
      Graphic* g = graphics[i];
      GameObject& go = g->GetGameObject();
      RectTransform* rt = g->GetRectTransform();
      if (rt == nullptr || !rt->ContainsWorldPoint(point)) continue;
      if (!Mask::PassesMasks(go, point)) continue;
      if (!CanvasGroup::AllowsRaycasts(go)) continue;
      RaycastResult hit;
      hit.gameObject = &go;
      hit.graphic = g;
      hit.screenPosition = screen_point;
      hit.canvasPosition = point;
      hit.sortingOrder = canvas.SortingOrder();
      // The depth is the place among this canvas's active raycast targets, not among all its
      // graphics, so it compares only hits of the same canvas.
      hit.depth = static_cast<int32_t>(i);
      hits.push_back(hit);
    }
  }
  return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screen_point) const {
  std::vector<RaycastResult> hits = RaycastAll(screen_point);
  return hits.empty() ? RaycastResult{} : hits.front();
}

// The output is written only on success, so callers must check the result before using the point.
bool EventSystem::ScreenCenterOf(const GameObject& object, Vector2& screen_point) {
  auto* rt = object.GetComponent<RectTransform>();
  if (rt == nullptr) return false;
  Canvas* canvas = rt->RootCanvas();
  if (canvas == nullptr) return false;
  screen_point = canvas->CanvasToScreenPoint(rt->LocalToWorld(rt->GetRect().Center()));
  return true;
}

PointerEventData& EventSystem::Data(int32_t pointer_id) {
  // The first use of an id creates its record. References into a std::map survive later
  // insertions, so callers can keep this one while handlers bring in other pointers.
  PointerEventData& data = pointers_[pointer_id];
  data.pointerId = pointer_id;
  return data;
}

void EventSystem::PointerDown(Vector2 screen_point, int32_t pointer_id) {
  if (!IsActiveAndEnabled()) return;
  // A second down without an up ends the earlier press first; its target gets an up but no click.
  if (pressed_[pointer_id]) PointerCancel(pointer_id);
  PointerEventData& data = Data(pointer_id);
  data.delta = screen_point - data.position;
  data.position = screen_point;
  data.pressPosition = screen_point;
  data.dragging = false;
  data.eligibleForClick = true;
  data.used = false;
  data.pointerCurrentRaycast = Raycast(screen_point);
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  // Set before any handler runs, so a handler that asks about this pointer, or releases it, finds
  // it pressed.
  pressed_[pointer_id] = true;
  Input::RecordTouch({pointer_id, screen_point, data.delta, TouchPhase::Began});

  GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  if (press != nullptr) {
    // Stored before sending, so the down handlers can already read their object as the press
    // target.
    data.pointerPress = press;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    event_sent_.Raise(*press, "down");
  } else {
    // With no down handler up the chain, the nearest click handler becomes the press target
    // without being sent anything. An object that takes only clicks can then still match at
    // release.
    data.pointerPress = FindHandler<IPointerClickHandler>(hit);
  }
  // The drag target is looked up apart from the press target, so a button in a scrolling list can
  // take the press while the list takes the drag.
  if (GameObject* drag = FindHandler<IDragHandler>(hit)) {
    data.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

// Expects a pressed pointer; PointerMove and PointerUp check that before calling.
void EventSystem::ProcessMove(PointerEventData& data, Vector2 screen_point) {
  data.delta = screen_point - data.position;
  data.position = screen_point;
  Input::RecordTouch({data.pointerId, screen_point, data.delta, TouchPhase::Moved});
  data.pointerCurrentRaycast = Raycast(screen_point);
  GameObject* drag = data.pointerDrag.Get();
  if (drag == nullptr) return;
  // The distance is measured from the press point, not the last move, so small steps add up. With
  // a threshold of 10, a press at (0, 0) moved to (6, 0) and then (12, 0) starts the drag on the
  // second move. Exactly 10 is enough.
  if (!data.dragging &&
      (screen_point - data.pressPosition).Magnitude() >= static_cast<float>(drag_threshold_)) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    event_sent_.Raise(*drag, "beginDrag");
    data.dragging = true;
    // The drag takes the pointer from a press target of its own: no click.
    if (GameObject* press = data.pointerPress.Get(); press != nullptr && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      event_sent_.Raise(*press, "up");
      // This is skipped when one object is both press and drag target: it keeps the press and can
      // still be clicked if the release is over it.
      data.eligibleForClick = false;
      // With the target cleared, PointerUp has nobody to send a second up to.
      data.pointerPress = nullptr;
    }
  }
  // The target is read again because a begin handler may have destroyed it. The move that starts a
  // drag also sends the first drag event.
  if (data.dragging && (drag = data.pointerDrag.Get()) != nullptr) {
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    event_sent_.Raise(*drag, "drag");
  }
}

void EventSystem::PointerMove(Vector2 screen_point, int32_t pointer_id) {
  if (!IsActiveAndEnabled()) return;
  PointerEventData& data = Data(pointer_id);
  // A pointer that is not pressed only has its record updated: no event is sent and no touch is
  // recorded.
  if (!pressed_[pointer_id]) {
    data.delta = screen_point - data.position;
    data.position = screen_point;
    data.pointerCurrentRaycast = Raycast(screen_point);
    return;
  }
  if (screen_point == data.position) return;
  ProcessMove(data, screen_point);
}

void EventSystem::PointerUp(Vector2 screen_point, int32_t pointer_id) {
  if (!IsActiveAndEnabled() || !pressed_[pointer_id]) return;
  PointerEventData& data = Data(pointer_id);
  // A release at a new point counts as a move first, so it can start a drag, or carry one on,
  // before ending it.
  if (screen_point != data.position) ProcessMove(data, screen_point);
  // Looked up again even after ProcessMove, since drag handlers may have moved what lies under the
  // pointer.
  data.pointerCurrentRaycast = Raycast(screen_point);
  // The pointer is free before the handlers run, so that one may press again (a scripted
  // session tapping on from a click); they get the event as it stood at the release.
  PointerEventData event = data;
  pressed_[pointer_id] = false;
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  Input::RecordTouch({pointer_id, screen_point, {}, TouchPhase::Ended});

  // Found before the up handlers run, so one that hides or covers the object does not change who
  // gets the click.
  GameObject* click_target =
      FindHandler<IPointerClickHandler>(event.pointerCurrentRaycast.gameObject.Get());
  if (GameObject* press = event.pointerPress.Get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    event_sent_.Raise(*press, "up");
    // A click needs the release over the object that took the press. Pressing one button and
    // releasing over another sends only the up.
    if (press == click_target && event.eligibleForClick) {
      // The handlers get a copy, so the new count is written back to the live record too. A new
      // press does not reset it.
      data.clickCount = ++event.clickCount;
      Execute<IPointerClickHandler>(press,
                                    [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
      event_sent_.Raise(*press, "click");
    }
  }
  // The end of a drag comes last, after the up and a possible click.
  if (event.dragging) {
    if (GameObject* drag = event.pointerDrag.Get()) {
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
      event_sent_.Raise(*drag, "endDrag");
    }
  }
}

void EventSystem::Scroll(Vector2 screen_point, Vector2 delta, int32_t pointer_id) {
  if (!IsActiveAndEnabled()) return;
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || delta == Vector2{}) return;
  PointerEventData& data = Data(pointer_id);
  // A pressed pointer keeps its recorded position, since the next move measures its delta from
  // there.
  if (!pressed_[pointer_id]) {
    data.delta = screen_point - data.position;
    data.position = screen_point;
  }
  data.pointerCurrentRaycast = Raycast(screen_point);
  GameObject* target = FindHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get());
  if (target == nullptr) return;
  // The scroll values go into a copy, so the pointer's record keeps no scroll delta for later
  // events.
  PointerEventData event = data;
  event.position = screen_point;
  event.scrollDelta = delta;
  event.used = false;
  Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(event); });
  event_sent_.Raise(*target, "scroll");
}

void EventSystem::PointerCancel(int32_t pointer_id) {
  if (!pressed_[pointer_id]) return;
  PointerEventData& data = Data(pointer_id);
  PointerEventData event = data;
  // The record is cleared before the handlers run, as in PointerUp, so a handler that cancels
  // again finds nothing to do.
  pressed_[pointer_id] = false;
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  // Tells the up handlers that no click will follow.
  event.eligibleForClick = false;
  Input::RecordTouch({pointer_id, data.position, {}, TouchPhase::Canceled});
  if (GameObject* press = event.pointerPress.Get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    event_sent_.Raise(*press, "up");
  }
  if (event.dragging) {
    if (GameObject* drag = event.pointerDrag.Get()) {
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
      event_sent_.Raise(*drag, "endDrag");
    }
  }
}

bool EventSystem::IsPointerDown(int32_t pointer_id) const {
  // Uses find rather than the index operator, so asking about an unknown pointer adds no entry.
  auto it = pressed_.find(pointer_id);
  return it != pressed_.end() && it->second;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointer_id) const {
  auto it = pointers_.find(pointer_id);
  // Answers from the stored raycast, so UI that appears under a resting pointer is not noticed
  // until its next input.
  return it != pointers_.end() && it->second.pointerCurrentRaycast.IsValid();
}

const PointerEventData* EventSystem::PointerData(int32_t pointer_id) const {
  auto it = pointers_.find(pointer_id);
  return it != pointers_.end() ? &it->second : nullptr;
}

GameObject* EventSystem::Tap(Vector2 screen_point) {
  PointerDown(screen_point);
  const PointerEventData* data = PointerData();
  // Must be read before PointerUp, which clears the press target.
  GameObject* pressed = data != nullptr ? data->pointerPress.Get() : nullptr;
  PointerUp(screen_point);
  return pressed;
}

bool EventSystem::Tap(const GameObject& object) {
  Vector2 point;
  if (!object.ActiveInHierarchy()) {
    Log::Warning("EventSystem: '" + object.Name() + "' is not active: nothing tapped");
    return false;
  }
  if (!ScreenCenterOf(object, point)) {
    Log::Warning("EventSystem: '" + object.Name() + "' has no rectangle on a canvas to tap");
    return false;
  }
  // Judged before the tap, because the handlers may close or move the object.
  const bool hit = IsSelfOrBelow(Raycast(point).gameObject.Get(), object);
  Tap(point);
  return hit;
}

bool EventSystem::Press(const GameObject& object) {
  Vector2 point;
  if (!object.ActiveInHierarchy()) {
    Log::Warning("EventSystem: '" + object.Name() + "' is not active: nothing pressed");
    return false;
  }
  if (!ScreenCenterOf(object, point)) {
    Log::Warning("EventSystem: '" + object.Name() + "' has no rectangle on a canvas to press");
    return false;
  }
  const bool hit = IsSelfOrBelow(Raycast(point).gameObject.Get(), object);
  // The pointer stays down until Release or a cancel.
  PointerDown(point);
  return hit;
}

void EventSystem::Release() {
  const PointerEventData* data = PointerData();
  // The origin passed for a pointer never seen has no effect, as PointerUp ignores one that is not
  // pressed.
  PointerUp(data != nullptr ? data->position : Vector2{});
}

bool EventSystem::Scroll(const GameObject& object, Vector2 delta) {
  Vector2 point;
  if (!object.ActiveInHierarchy() || !ScreenCenterOf(object, point)) {
    Log::Warning("EventSystem: '" + object.Name() + "' is not on a canvas to scroll");
    return false;
  }
  const bool hit = IsSelfOrBelow(Raycast(point).gameObject.Get(), object);
  Scroll(point, delta);
  return hit;
}

void EventSystem::Drag(Vector2 from, Vector2 to, int32_t steps) {
  // At least one step, which also keeps the division below from dividing by zero.
  steps = std::max(1, steps);
  PointerDown(from);
  for (int32_t i = 1; i <= steps; ++i) {
    // From (0, 0) to (0, -300) in 6 steps the moves land at y -50, -100 and on to -300.
    PointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  PointerUp(to);
}

bool EventSystem::Drag(const GameObject& object, Vector2 delta, int32_t steps) {
  Vector2 point;
  if (!object.ActiveInHierarchy() || !ScreenCenterOf(object, point)) return false;
  // Checked before pressing, since the drag would otherwise go to whatever covers the object.
  if (!IsSelfOrBelow(Raycast(point).gameObject.Get(), object)) return false;
  Drag(point, point + delta, steps);
  return true;
}

}  // namespace engine
