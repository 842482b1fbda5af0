// The Home scene container's bindings of the collection screens: the set-name popup and the
// settings popup behind the profile bar's interfaces (ui/popups/profile_popups.h). The home
// screens bind their stand-ins only where nothing is bound, so HomeSceneInstaller calls this
// first.
//
// RegisterCollectionComponents puts the screens' component types into the engine's registry, so
// that their templates can be read; the start-up calls it once.
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallCollectionScreensBindings(di::Container& scene);
void RegisterCollectionComponents();

}  // namespace zq
