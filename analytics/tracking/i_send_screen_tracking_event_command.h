// ISendScreenTrackingEventCommand: how a screen reports that the player looks at it. Execute
// raises one OpenScreenTelemetryEvent at once; the screen and interaction reporters handle it
// before Execute returns. Screens resolve the command from the project container.
//
//   Containers::Resolve<ISendScreenTrackingEventCommand>()->Execute("Tienda", "");
//
// Not for: interactions (ISendInteractionEventCommand) or other telemetry events.
#pragma once

#include <string>

namespace zq {

class ISendScreenTrackingEventCommand {
 public:
  virtual ~ISendScreenTrackingEventCommand() = default;
  // `unitName` is the name of the player card the screen shows, or empty.
  virtual void Execute(const std::string& screenName, const std::string& unitName) = 0;
};

}  // namespace zq
