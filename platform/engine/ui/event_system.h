// engine::EventSystem: turns pointer input at screen points into pointer events on UI objects.
//
// The raycaster hit-tests the layer canvases from the top: sort order first (highest on top),
// then, within a layer, graphics in reverse draw order (the last drawn, i.e. the later sibling
// and the deeper child, first). A graphic is hit when it is a raycast target on an object active
// in the hierarchy, the point lies inside its (rotated) rectangle and inside every mask above
// it, and no canvas group above it blocks raycasts. A canvas that is not raycastable is skipped.
// The first hit takes the event (see pointer_events.h for the order of events).
//
// Input enters by screen point (what the window does with the mouse):
//
//   auto& events = engine::EventSystem::Ensure();
//   events.PointerDown({540, 960});
//   events.PointerMove({540, 700});   // a drag once past the threshold
//   events.PointerUp({540, 700});
//   events.Scroll({540, 960}, {0, -120});   // the wheel turned towards the user: down
//
// Test drivers go by object as well: Tap(object) taps the centre of the object's rectangle on
// screen and says whether the object (or one of its descendants) was the one hit, so a button
// covered by a popup or behind a canvas group that blocks raycasts does not click:
//
//   EXPECT_TRUE(events.Tap(*button->GetGameObject()));   // clicked
//   events.Drag(*list, {0, -300}, 6);                    // press, six moves, release
//   events.Scroll(*list, {0, -120});                     // the wheel over the list
//
// One event system serves the process at a time: the latest one enabled. Ensure() makes a
// persistent one when there is none. A disabled event system sends nothing.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/pointer_events.h"

namespace engine {

class EventSystem : public Component {
 public:
  // The event system in use, or nullptr.
  static EventSystem* Current();
  // The current one, or a new one on a persistent object named "EventSystem".
  static EventSystem& Ensure();

  // Screen pixels a pressed pointer moves before a drag begins (default 10).
  int32_t DragThreshold() const { return drag_threshold_; }
  void SetDragThreshold(int32_t pixels) { drag_threshold_ = pixels < 0 ? 0 : pixels; }

  // --- raycaster
  // Every hit at the screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen_point) const;
  // The topmost hit, or an invalid result.
  RaycastResult Raycast(Vector2 screen_point) const;
  // The centre of the object's rectangle in screen points (false without a rect transform).
  static bool ScreenCenterOf(const GameObject& object, Vector2& screen_point);

  // --- input
  void PointerDown(Vector2 screen_point, int32_t pointer_id = 0);
  void PointerMove(Vector2 screen_point, int32_t pointer_id = 0);
  void PointerUp(Vector2 screen_point, int32_t pointer_id = 0);
  // A scroll by `delta` screen pixels (PointerEventData::scrollDelta) at the point, sent to the
  // nearest object from the topmost hit up that takes scrolls.
  void Scroll(Vector2 screen_point, Vector2 delta, int32_t pointer_id = 0);
  // Lets go of a pointer without a click (ends a drag at its last position).
  void PointerCancel(int32_t pointer_id = 0);
  bool IsPointerDown(int32_t pointer_id = 0) const;
  // Whether a pointer is over a UI object (the last position seen).
  bool IsPointerOverGameObject(int32_t pointer_id = 0) const;
  // The last event data of a pointer (nullptr when never seen).
  const PointerEventData* PointerData(int32_t pointer_id = 0) const;

  // --- test drivers (pointer 0 unless said)
  // Down and up at the point; returns the object that took the press (null when none).
  GameObject* Tap(Vector2 screen_point);
  // Taps the object's screen centre; true when the hit was the object or below it. The tap
  // lands on whatever is on top there, as a player's would; an inactive object is not tapped.
  bool Tap(const GameObject& object);
  // Down at the object's centre; true when the hit was the object or below it.
  bool Press(const GameObject& object);
  void Press(Vector2 screen_point) { PointerDown(screen_point); }
  // Up where the pointer is (or at the point).
  void Release();
  void Release(Vector2 screen_point) { PointerUp(screen_point); }
  // Scrolls at the object's screen centre; true when the hit was the object or below it.
  bool Scroll(const GameObject& object, Vector2 delta);
  // Down at `from`, `steps` moves in equal parts to `to`, up at `to`.
  void Drag(Vector2 from, Vector2 to, int32_t steps = 5);
  // The same from the object's centre by `delta` screen pixels; false when the object was not
  // hit at the start (nothing is sent then).
  bool Drag(const GameObject& object, Vector2 delta, int32_t steps = 5);

  // Raised for every event sent: (object, event name: "down", "up", "click", "beginDrag",
  // "drag", "endDrag", "scroll"). For logs and tests.
  base::Event<void(GameObject&, const char*)>& EventSent() { return event_sent_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  PointerEventData& Data(int32_t pointer_id);
  void ProcessMove(PointerEventData& data, Vector2 screen_point);

  int32_t drag_threshold_ = 10;
  std::map<int32_t, PointerEventData> pointers_;
  std::map<int32_t, bool> pressed_;
  base::Event<void(GameObject&, const char*)> event_sent_;
};

}  // namespace engine
