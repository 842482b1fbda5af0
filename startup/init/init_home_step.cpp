/*
 * Closes the start-up: it reports the screen, starts the ads and then requests Home. The telemetry
 * dispatcher, the ads manager and the scene loader are looked up separately, so the absence of one
 * does not keep the others from being used.
 */
#include "startup/init/init_home_step.h"

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "store/ads/i_advertisement_manager.h"

namespace zq {

void InitHomeStep::Run(InitStepResult result) {
  LoggerUtil::Log(LoggerTags::Default, "Start-up done: loading Home");
  // The start-up counts as the "Splash" screen in the screen tracking.
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(OpenScreenTelemetryEvent("Splash", ""));
  }
  if (auto ads = Containers::TryResolve<IAdvertisementManager>();
      ads && !ads->IsAdvertisementInitialized()) {
    ads->InitializeAds(true);
  }
  if (UniqueInstanceLocator::HasBuilder<ISceneLoader>()) {
    UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()->LoadScene(EScene::Home);
  } else {
    LoggerUtil::LogError(LoggerTags::Default, "No scene loader: Home cannot be loaded");
  }
  // The step does not wait for an outcome of LoadScene: it answers as soon as the request has
  // returned.
  result.Continue();
}

}  // namespace zq
