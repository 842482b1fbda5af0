/*
 * Turns one moment of a command's call into a telemetry event under the stored caller name, and
 * drops it when there is no project container.
 */
#include "account/plx/telemetry_helper.h"

#include "frame/locator/containers.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

void TelemetryHelper::Send(PlxTelemetryEvent::CallType type, const std::string& info) const {
  di::Container* project = Containers::Project();
  if (project == nullptr) return;
  auto dispatcher = project->TryResolve<ITelemetryDispatcher>();
  if (!dispatcher) return;
  dispatcher->Dispatch(PlxTelemetryEvent(caller_, type, info));
}

}  // namespace zq
