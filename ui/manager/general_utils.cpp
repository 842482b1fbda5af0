#include "ui/manager/general_utils.h"

#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/engine.h"
#include "platform/routines/scheduler.h"
#include "platform/sdk/backend/backend_client.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

std::string Localized(const std::string& key, const std::vector<TagValuePair>& vars = {}) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  auto loc = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  return vars.empty() ? loc->GetText(key) : loc->GetText(key, vars);
}

routines::Routine WaitForSwitchThenCleanUp(std::shared_ptr<ISceneLoader> loader,
                                           std::function<void()> load) {
  auto switching = [loader] { return loader->IsSwitching(); };
  co_await routines::WaitWhile(switching);
  load();
}

}  // namespace

void GeneralUtils::QuitApp() {
  LoggerUtil::Log(LoggerTags::Navigation, "The player leaves the game");
  if (OnQuit.Empty()) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Nothing ends the application on a quit");
    return;
  }
  OnQuit.Raise();
}

void GeneralUtils::RestartApp() {
  if (restartPending_) return;
  restartPending_ = true;
  LoggerUtil::Log(LoggerTags::Default, "Restarting the game");
  if (!OnRestart.Empty()) OnRestart.Raise();
  if (di::Container* project = Containers::Project()) {
    if (auto backend = project->TryResolve<sdk::backend::IBackendClient>()) {
      backend->ForgetAllCredentials();
    }
    if (auto audio = project->TryResolve<IAudio>()) audio->StopPlaylist();
  }
  auto loader = UniqueInstanceLocator::Peek<ISceneLoader>();
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  if (loader && loader->IsSwitching() && scheduler) {
    scheduler->Start(WaitForSwitchThenCleanUp(loader, &GeneralUtils::LoadCleanUp));
    return;
  }
  LoadCleanUp();
}

void GeneralUtils::LoadCleanUp() {
  restartPending_ = false;
  if (auto loader = UniqueInstanceLocator::Peek<ISceneLoader>()) {
    loader->LoadScene(EScene::CleanUp);
  } else if (engine::Engine* current = engine::Engine::Current()) {
    current->LoadSceneAsync(static_cast<int>(EScene::CleanUp), engine::LoadSceneMode::Single);
  }
}

void GeneralUtils::DefaultFatalErrorHandler(const ZqError& error) {
  auto params = std::make_shared<Generic1ButtonPopupParams>();
  params->Title = Localized("error_popup_title");
  params->Message =
      Localized("error_popup_description", {{CODE, ZqErrorCodeName(error.errorCode)}});
  params->ButtonText = Localized("common_button_ok");
  params->ButtonCallback = &GeneralUtils::EmptyMethod;
  params->ButtonCloseCallback = &GeneralUtils::RestartApp;
  params->SetAssetBundleName("ui");
  params->SetAssetName("ErrorGeneric1ButtonPopup");
  params->SendToErrorContainer();
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->ShowErrorPopUp(params);
  } else {
    // Nothing can show the popup: the player could never close it, so restart at once.
    LoggerUtil::LogError(LoggerTags::Default, "No UI manager to show the error popup");
    RestartApp();
  }
  DefaultErrorLogger(error);
}

void GeneralUtils::RestartAfterPopupFailure(const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Default, "The error popup could not be shown: {0}",
                       error.ToString());
  RestartApp();
}

void GeneralUtils::DefaultErrorLogger(const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Default, "{0}", error.ToString());
  if (di::Container* project = Containers::Project()) {
    if (auto dispatcher = project->TryResolve<ITelemetryDispatcher>()) {
      dispatcher->Dispatch(ExceptionTelemetryEvent(error));
    }
  }
}

}  // namespace zq
