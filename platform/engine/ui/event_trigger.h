// engine::EventTrigger: a component that hands the pointer events its object gets to a list of
// entries, each a kind of event and a callback, for code that wants a pointer event without a
// component of its own.
//
//   auto* trigger = object->AddComponent<engine::EventTrigger>();
//   trigger->triggers.push_back({engine::EventTriggerType::PointerDown,
//                                [](engine::PointerEventData& e) { ... }});
//
// Every entry of the event's kind is called, in list order; an entry added by a callback is
// first called at the next event.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/pointer_events.h"

namespace engine {

enum class EventTriggerType : int32_t {
  PointerDown = 0,
  PointerUp = 1,
  PointerClick = 2,
  InitializePotentialDrag = 3,
  BeginDrag = 4,
  Drag = 5,
  EndDrag = 6,
  Scroll = 7
};

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    std::function<void(PointerEventData&)> callback;
  };

  // The entries are code's: a template gives none.
  static void DescribeFields(FieldList<EventTrigger>&) {}

  std::vector<Entry> triggers;

  void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    Execute(EventTriggerType::InitializePotentialDrag, e);
  }
  void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
  void OnScroll(PointerEventData& e) override { Execute(EventTriggerType::Scroll, e); }

 private:
  void Execute(EventTriggerType type, PointerEventData& event) {
    // A copy: a callback may add entries or remove the component's object.
    const std::vector<Entry> entries = triggers;
    for (const Entry& entry : entries) {
      if (entry.eventID == type && entry.callback) entry.callback(event);
    }
  }
};

}  // namespace engine
