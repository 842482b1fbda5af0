// The Home scene container's bindings of the league screens: the leagues panel's model and
// presenter (one each per scene) behind the show-leagues use case, the league line-up builder
// and the collecting of a finished league's rewards. HomeSceneInstaller calls it.
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallLeaguesScreensBindings(di::Container& scene);

}  // namespace zq
