// InitProfileLanguageStep: tells the server the player's saved language as its profile code
// (ISetUserProfileLanguage, when bound) and goes on at once; the server's answer is not waited
// for, and a failure ends in the fatal error popup.
#pragma once

#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class InitProfileLanguageStep final : public IInitStep {
 public:
  std::string Name() const override { return "profile language"; }
  void Run(InitStepResult result) override;
};

}  // namespace zq
