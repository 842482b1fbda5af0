// EventTriggerUtils: adds a pointer callback of one kind of event to an event trigger.
//
//   EventTriggerUtils::AddEntryToTrigger(trigger, [](engine::PointerEventData& e) { ... },
//                                        engine::EventTriggerType::PointerDown);
#pragma once

#include <functional>

#include "platform/engine/ui/event_trigger.h"

namespace zq {

class EventTriggerUtils {
 public:
  // Appends the entry to the trigger's list; a null trigger or callback adds nothing.
  static void AddEntryToTrigger(engine::EventTrigger* trigger,
                                std::function<void(engine::PointerEventData&)> callback,
                                engine::EventTriggerType eventType) {
    if (!trigger || !callback) return;
    trigger->triggers.push_back({eventType, std::move(callback)});
  }
};

}  // namespace zq
