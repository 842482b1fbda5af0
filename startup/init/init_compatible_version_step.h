// InitCompatibleVersionStep: asks the server which versions are in force
// (GetPlayerCompatibilityVersion), stores the compatible cloud-script revision and the season in
// the server data (every later call pins that revision), sets the client's compatibility and the
// asset version. A failure stops the start-up.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitCompatibleVersionStep final : public IInitStep {
 public:
  std::string Name() const override { return "compatible version"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
