// InitLegalStep: the pending privacy policy and consents. With no pending consent it goes on
// (a pending policy is shown only together with consents). Otherwise the legal panel shows the
// policy and the consents with a last confirmation item that must be checked; the player's
// answers to the platform's consents (without that item) are posted. Errors go to the
// consent-platform error handling.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitLegalStep final : public IInitStep {
 public:
  std::string Name() const override { return "legal texts"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
