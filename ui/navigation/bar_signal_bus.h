// FireOnSceneBus: fires a signal on the scene container's signal bus (the bar helpers' way of
// reaching the home bars). Without a scene container or a bus in it, logs and does nothing.
#pragma once

#include <string_view>

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/di/signal_bus.h"

namespace zq {

template <class S>
void FireOnSceneBus(const S& signal, std::string_view what) {
  di::Container* scene = Containers::Scene();
  std::shared_ptr<di::SignalBus> bus = scene ? scene->TryResolve<di::SignalBus>() : nullptr;
  if (!bus) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No signal bus to {0}", what);
    return;
  }
  bus->Fire(signal);
}

}  // namespace zq
