// The Home scene container's bindings of the home screens: the home navigation (this scene's
// P_HomeScene behind IHomeScreenNavigation, and IUC_HomeNavigateToScreen for the navigation
// commands), the banner manager, the fixed table of popup use cases a banner may open
// ("UC_OpenStorePackPopup"), the announcement use cases, the opponent selection and matchmaking
// models, and the stand-ins of the later popups (IHomePopups, the announcement outputs) unless
// something real is bound already. HomeSceneInstaller calls it.
//
// RegisterHomeComponents puts the screens' component types into the engine's registry, so that
// their templates can be read; app/ calls it once at start.
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallHomeScreensBindings(di::Container& scene);
void RegisterHomeComponents();

}  // namespace zq
