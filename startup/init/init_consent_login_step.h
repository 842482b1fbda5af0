// InitConsentLoginStep: logs in to the consent platform (IAuthenticationSystem). An error goes
// to the consent-platform error handling: the generic error popup, whose dismissal fails the
// step.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitConsentLoginStep final : public IInitStep {
 public:
  std::string Name() const override { return "consent-platform login"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
