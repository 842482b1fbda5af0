// InitVersionCheckStep: stops the start-up on a client older than the server's minimum: the
// status says so, the update button shows (each press reports it and opens the store page) and
// the step never answers. Any other compatibility goes on.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitVersionCheckStep final : public IInitStep {
 public:
  std::string Name() const override { return "version check"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
