// ISendInteractionEventCommand: how a screen reports what the player pressed. Execute raises
// one InteractionEventTelemetryEvent with the three texts unchanged, at once; the reporters
// handle it before Execute returns. Screens resolve the command from the project container.
//
//   Containers::Resolve<ISendInteractionEventCommand>()->Execute("Interacción", "Comprar", id);
#pragma once

#include <string>

namespace zq {

class ISendInteractionEventCommand {
 public:
  virtual ~ISendInteractionEventCommand() = default;
  virtual void Execute(const std::string& eventCategory, const std::string& eventAction,
                       const std::string& eventLabel) = 0;
};

}  // namespace zq
