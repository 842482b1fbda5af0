// The start-up's part of the scene chain: RegisterStartupScenes puts the PreInit and Init scenes
// with their installers and scripts into the scene registry (Init with a fresh set of its
// start-up steps on every pass), Home and Gameplay with their installers, and the UI toolkit's
// Loading scene (with the UI manager), and BindStartupStandIns
// binds what the start-up calls and nothing real provides yet (the device link). app/ calls both
// around zq::BootClient:
//
//   zq::ClientBootOptions boot;
//   zq::RegisterStartupScenes(boot.sceneChain.scenes);
//   zq::BootClient(engine, boot);
//   zq::BindStartupStandIns(*zq::Containers::Project());
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/scenes/scene_registry.h"
#include "platform/di/container.h"
#include "startup/init/i_init_step.h"
#include "startup/init/init_steps.h"

namespace zq {

struct StartupOptions {
  // The Init scene's steps, in order.
  std::vector<InitStepFactory> initSteps = DefaultInitSteps();
  // Told, after the log line, when a step fails and the start-up stops (the app ends a headless
  // run on it).
  std::function<void(const std::string& step, const ZqError& error)> onInitFailed = {};
  // The Init scene opens the developer options before the login (development builds only: a
  // release build ignores it).
  bool devOptions = false;
};

void RegisterStartupScenes(SceneRegistry& scenes, StartupOptions options = {});

// Binds, unless bound already: the stand-in device link, the start-up's services (local
// notifications, app analytics) and the consent platform's client (login, privacy policy,
// consents) on the project's web request system and local storage.
void BindStartupStandIns(di::Container& project);

}  // namespace zq
