/*
 * Lets the start-up pass or holds it for good, depending on the compatibility already stored in
 * RuntimeContants. The blocking path reports the event first and then turns the scene into an
 * update prompt whose button can be pressed repeatedly.
 */
#include "startup/init/init_version_check_step.h"

#include "frame/global/runtime_contants.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/telemetry_events.h"
#include "startup/init/init_utils.h"
#include "startup/init/p_init_scene.h"

namespace zq {

void InitVersionCheckStep::Run(InitStepResult result) {
  using Compatibility = RuntimeContants::EClientCompatibilityVersion;
  // Only TOO_LOW blocks; every other value, whatever it says about the versions, continues.
  if (RuntimeContants::ClientServerCompatibility() != Compatibility::TOO_LOW) {
    LoggerUtil::Log(LoggerTags::Default, "Client version {0} is compatible",
                    RuntimeContants::ClientVersion());
    result.Continue();
    return;
  }
  const std::string current = RuntimeContants::ClientVersion();
  const std::string minimum = RuntimeContants::MinVersion();
  LoggerUtil::LogWarning(LoggerTags::Default,
                         "Client version {0} is older than the minimum {1}: update needed", current,
                         minimum);
  // Sent before the scene is looked up, so it is reported even when no scene can show the prompt.
  InitUtils::Dispatch(PlayerWatchedUpdateAppTelemetryEvent(current, minimum));
  if (P_InitScene* scene = P_InitScene::Current()) {
    scene->SetStatus("client_version_too_low");
    // The handler outlives Run, so it holds its own copies of both version texts.
    scene->ShowUpdateButton("client_version_too_low_button", [current, minimum] {
      InitUtils::Dispatch(PlayerPressedUpdateAppTelemetryEvent(current, minimum));
      InitUtils::GotoAppStore();
    });
  }
  // The start-up stops here: the step never answers.
}

}  // namespace zq
