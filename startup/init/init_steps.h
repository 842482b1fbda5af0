// DefaultInitSteps: the start-up steps of the Init scene, in the order they run. A new step is a
// class of its own (an IInitStep) put into this list where it belongs in the order.
#pragma once

#include <vector>

#include "startup/init/i_init_step.h"

namespace zq {

std::vector<InitStepFactory> DefaultInitSteps();

}  // namespace zq
