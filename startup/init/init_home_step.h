// InitHomeStep: the start-up's end: reports the screen, starts the ads when they are not yet,
// and asks the scene loader for Home.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitHomeStep final : public IInitStep {
 public:
  std::string Name() const override { return "home"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
