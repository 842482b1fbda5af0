// InitLoginStep: the start-up flow's backend login. It logs in by device id and names a new
// player (UC_Authentication), and logs the outcome under the Server tag: a new player created
// and named, an existing player found, or the login's or the naming's error, which fails the
// step.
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
