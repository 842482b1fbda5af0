// InitServicesStep: starts the local notifications and the app analytics through the
// IInitServices bound in the project container (logged when none is), clears the status and
// hides the progress bar.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitServicesStep final : public IInitStep {
 public:
  std::string Name() const override { return "services"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
