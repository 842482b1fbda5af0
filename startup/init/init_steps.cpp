#include "startup/init/init_steps.h"

#include "startup/init/init_login_step.h"

namespace zq {

std::vector<InitStepFactory> DefaultInitSteps() {
  return {
      [] { return std::make_unique<InitLoginStep>(); },
  };
}

}  // namespace zq
