// The telemetry dispatcher. Producers hand events to ITelemetryDispatcher::Dispatch; analytics
// services subscribe their reactions through ITelemetryObserver::Subscribe while the project
// container starts. TelemetrySystem implements both and is one single instance of the project
// container (TelemetryInstaller).
//
// Dispatch is synchronous: when it returns, every reaction subscribed to the event's exact
// class (no lookup by base class) has run, in subscription order. An event class nobody
// subscribed is dropped. Nothing removes a subscription. An exception thrown by a reaction ends
// that dispatch and reaches the producer.
#pragma once

#include <typeindex>

#include "frame/telemetry/base_telemetry_event.h"
#include "frame/telemetry/listener.h"
#include "frame/telemetry/subscribers.h"

namespace zq {

class ITelemetryDispatcher {
 public:
  virtual ~ITelemetryDispatcher() = default;
  virtual void Dispatch(const BaseTelemetryEvent& telemetryEvent) = 0;
};

class ITelemetryObserver {
 public:
  virtual ~ITelemetryObserver() = default;
  virtual void Subscribe(Listener listener) = 0;
};

class TelemetrySystem : public ITelemetryDispatcher, public ITelemetryObserver {
 public:
  TelemetrySystem() = default;

  void Dispatch(const BaseTelemetryEvent& telemetryEvent) override;
  void Subscribe(Listener listener) override;

 private:
  Subscribers<std::type_index> _listeners;
};

}  // namespace zq
