// InitLocalizationStep: replaces the built-in texts with the localization bundle's
// ("localization" / "LocalizatedTexts") and has the UI manager load its templates from the
// bundles now there. A bundle that fails to load is logged and the built-in texts stay. Skipped
// (the flow goes on) when no bundle was listed.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitLocalizationStep final : public IInitStep {
 public:
  std::string Name() const override { return "localization bundle"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
