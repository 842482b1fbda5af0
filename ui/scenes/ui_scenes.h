// The toolkit's part of the scene chain. RegisterUiComponents names the toolkit's components for
// templates (buttons, overlays, the generic popups). RegisterUiScenes replaces the Loading scene's
// builder with one that also makes the UIManager when none lives yet; the manager then
// initialises every scene's script after each switch. A restart clears the manager with the other
// unique instances, and the next pass through Loading makes a new one.
//
//   zq::ClientBootOptions boot;
//   zq::RegisterUiScenes(boot.sceneChain.scenes);   // from the start-up's registration
//   zq::BootClient(engine, boot);
#pragma once

#include <functional>

#include "base/event.h"
#include "frame/scenes/scene_registry.h"
#include "platform/di/container.h"

namespace zq {

class UIManager;

void RegisterUiComponents();
// The connection-issue screen's look from its template in bundle "ui", in place of the live
// one, unless that one's popup is showing (the restart it leads to makes a new screen). The UI
// manager made by the Loading scene calls it with its own templates.
void LoadConnectionIssueScreen(UIManager& manager);
void RegisterUiScenes(SceneRegistry& scenes);

// Binds the cloud-script caller's waiting screen in `project` to the live UI manager's waiting
// overlay (unless one is bound), binds IUC_ShowWindow (a pooled UC_ShowWindow per resolve,
// unless one is bound), and calls `onRestart` on every restart (the web request system's
// OnAppRestart). Returns the restart subscription, for RemoveUiRestartHook.
base::EventHandle BindUiServices(di::Container& project, std::function<void()> onRestart);
void RemoveUiRestartHook(base::EventHandle handle);

}  // namespace zq
