// InitInitialDataStep: the initial data load (UC_GetInitialData) into every cache and
// repository, logged under the Server tag; a failed load stops the start-up.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitInitialDataStep final : public IInitStep {
 public:
  std::string Name() const override { return "initial data"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
