/*
 * Registers the factory that builds the persistent telemetry counters from the container's storage
 * and dispatcher.
 */
#include "analytics/user_state/telemetry_user_state_installer.h"

#include "analytics/user_state/telemetry_user_state.h"

namespace zq {

void TelemetryUserStateInstaller::InstallBindings() {
  // Each instance holds its own copy of the counters and writes it whole under one key, so two
  // would overwrite each other.
  GetContainer()
      .Bind<ITelemetryUserState, TelemetryUserState>()
      .To<TelemetryUserState>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<TelemetryUserState>(c.Resolve<ILocalStorage>(),
                                                    c.Resolve<ITelemetryDispatcher>());
      })
      .AsSingle();
}

}  // namespace zq
