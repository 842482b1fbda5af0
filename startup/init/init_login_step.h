// InitLoginStep: the start-up flow's backend login. It logs in by device id (R_UserData) and
// logs the outcome under the Server tag: a new player created, an existing player found, or the
// login error, which fails the step.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitLoginStep final : public IInitStep {
 public:
  std::string Name() const override { return "login"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
