/*
 * Puts both telemetry interfaces on one TelemetrySystem, so that Dispatch finds what Subscribe
 * stored.
 */
#include "frame/telemetry/telemetry_installer.h"

#include "frame/telemetry/telemetry_system.h"

namespace zq {

void TelemetryInstaller::InstallBindings() {
  GetContainer().Bind<ITelemetryObserver, ITelemetryDispatcher>().To<TelemetrySystem>().AsSingle();
}

}  // namespace zq
