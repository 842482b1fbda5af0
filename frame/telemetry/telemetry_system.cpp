#include "frame/telemetry/telemetry_system.h"

namespace zq {

void TelemetrySystem::Dispatch(const BaseTelemetryEvent& telemetryEvent) {
  const std::vector<Listener>& listeners = _listeners.Get(std::type_index(typeid(telemetryEvent)));
  // The listeners of the event's class at the time of the call; one subscribed by a reaction
  // meanwhile waits for the next event (the list is read by index, so growing it is safe).
  const size_t count = listeners.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<BaseReaction> reaction = listeners[i].Reaction;
    telemetryEvent.Visit(*reaction);
  }
}

void TelemetrySystem::Subscribe(Listener listener) {
  const std::type_index key = listener.Key;
  _listeners.Add(key, std::move(listener));
}

}  // namespace zq
