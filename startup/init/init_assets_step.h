// InitAssetsStep: prepares the asset bundles (the bundle-size file and the manifest,
// UC_InititalizeAssets). A failure stops the start-up.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitAssetsStep final : public IInitStep {
 public:
  std::string Name() const override { return "assets"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
