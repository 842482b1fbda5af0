/*
 * Registers factories for the two tracking commands, each handing its command the dispatcher
 * resolved from the container.
 */
#include "analytics/tracking/tracking_commands_installer.h"

#include "analytics/tracking/send_interaction_event_command.h"
#include "analytics/tracking/send_screen_tracking_event_command.h"

namespace zq {

void TrackingCommandsInstaller::InstallBindings() {
  di::Container& c = GetContainer();
  c.Bind<ISendScreenTrackingEventCommand>()
      .To<SendScreenTrackingEventCommand>()
      .FromMethod([](di::Container& c) {
        // The dispatcher is looked up when the factory runs, through the lambda's own parameter,
        // which hides the outer `c`; nothing local is captured.
        return std::make_shared<SendScreenTrackingEventCommand>(c.Resolve<ITelemetryDispatcher>());
      })
      .AsSingle();
  c.Bind<ISendInteractionEventCommand>()
      .To<SendInteractionEventCommand>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<SendInteractionEventCommand>(c.Resolve<ITelemetryDispatcher>());
      })
      .AsSingle();
}

}  // namespace zq
