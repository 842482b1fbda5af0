// The Home scene's match rewards: the panel opener and the handlers of an exhibition's and a
// tour's answer, which the home scene resolves by match type ("EXIBITION", "TOUR").
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallMatchRewardsBindings(di::Container& scene);

}  // namespace zq
