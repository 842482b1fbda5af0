// Pointer events: what the event system sends, and the interfaces components implement to get
// them.
//
// A component receives an event by deriving from the matching interface; the event system
// sends each event to the nearest object, from the object hit upwards, with an active and
// enabled component implementing it (all such components on that object get it).
//
//   class Knob : public engine::Component, public engine::IPointerClickHandler {
//     void OnPointerClick(engine::PointerEventData& e) override { ++clicks_; }
//   };
//
// Order for one tap: down (press target found), up (to the press target), click (when the
// release is over the same click target and no drag took the pointer away). Moving more than
// the drag threshold after a down starts a drag: begin drag, drag per move, end drag at release
// (to the drag target, found from the pressed object up); a drag target that is not the press
// target cancels the click, so a button inside a scroll view does not click when scrolled.
// A scroll (the mouse wheel) goes, with scrollDelta, to the nearest object from the one under
// the point upwards that takes scrolls, pressed pointer or not.
#pragma once

#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

// One hit of the raycaster, topmost first.
struct RaycastResult {
  Ref<GameObject> gameObject;  // the object of the graphic hit
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  Vector2 canvasPosition;  // in the hit canvas's units
  int32_t sortingOrder = 0;
  // Position in draw order within its layer (higher is drawn later, so on top).
  int32_t depth = 0;

  bool IsValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
  int32_t pointerId = 0;
  Vector2 position;       // screen point now
  Vector2 pressPosition;  // screen point at the press
  Vector2 delta;          // screen movement since the previous event
  // How far a scroll asks to move the view, in screen pixels: x positive to the right, y
  // positive up (the wheel turned away from the user).
  Vector2 scrollDelta;
  int32_t clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  // What the pointer is over now, and what it was over at the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The objects that took the press and the drag.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  // A handler may mark the event used; the event system only reports it.
  bool used = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

// Sent at the press to the object that would take a drag (before any drag begins).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine
