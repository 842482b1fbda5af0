#include "startup/init/init_steps.h"

#include "startup/init/init_compatible_version_step.h"
#include "startup/init/init_initial_data_step.h"
#include "startup/init/init_login_step.h"

namespace zq {

std::vector<InitStepFactory> DefaultInitSteps() {
  return {
      [] { return std::make_unique<InitLoginStep>(); },
      [] { return std::make_unique<InitCompatibleVersionStep>(); },
      [] { return std::make_unique<InitInitialDataStep>(); },
  };
}

}  // namespace zq
