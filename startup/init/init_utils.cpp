/*
 * Holds no state of its own: each helper looks up the settings, dispatcher, scene or UI manager
 * when called and copes with its absence. The consent error is the one helper that takes over a
 * step's result, and it answers through the popup's close callback or through a failure to show
 * it.
 */
#include "startup/init/init_utils.h"

#include <memory>

#include "base/format.h"
#include "frame/global/app_settings.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/device/application.h"
#include "startup/init/p_init_scene.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

std::string InitUtils::BytesToReadableString(int64_t bytes) {
  static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB"};
  float a = static_cast<float>(bytes);
  int i = 0;
  // For 1572864 bytes the value goes to 1536 and then 1.5 with i at 2, giving "1.50MB". Zero and
  // negative sizes never enter the loop and stay in bytes.
  while (a / 1024.f > 1.f) {
    a /= 1024.f;
    ++i;
  }
  if (i < 4) return base::Format("{0:N2}", a) + kUnits[i];
  // Above 1024 GB there is no unit left, so the whole byte count is printed instead of reading
  // past kUnits.
  return base::Format("{0:N0}", bytes) + "B";
}

void InitUtils::GotoAppStore() {
  const std::string url = AppSettings::Get(kStorePageSetting);
  if (url.empty()) {
    LoggerUtil::LogWarning(LoggerTags::Default, "No store page is set: the update cannot open it");
    return;
  }
  LoggerUtil::Log(LoggerTags::Default, "Opening the store page " + url);
  engine::Application::OpenURL(url);
}

void InitUtils::Dispatch(const BaseTelemetryEvent& event) {
  if (auto dispatcher = Containers::TryResolve<ITelemetryDispatcher>()) dispatcher->Dispatch(event);
}

void InitUtils::ConsentPlatformError(const std::string& text, InitStepResult result) {
  LoggerUtil::LogError(LoggerTags::Default, "Consent platform: " + text);
  const ZqError error(ZqErrorCode::Unknown, "", Server::EErrorCodes::UNKNOWN);
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) {
    result.Fail(error);
    return;
  }
  P_InitScene* scene = P_InitScene::Current();
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  // Without a scene there is nothing to translate with, so the raw text keys are shown.
  params->Title = scene ? scene->Localized("error_popup_title") : "error_popup_title";
  params->Message = scene ? scene->Localized("init_error") : "init_error";
  params->ButtonText = scene ? scene->Localized("common_button_ok") : "common_button_ok";
  // The button must be set to be shown; the close callback runs after it, and alone when the
  // popup is closed otherwise. The flow takes only the first answer of a step.
  params->ButtonCallback = [] {};
  params->ButtonCloseCallback = [result, error] { result.Fail(error); };
  // A popup that could not be shown will not be dismissed either, so this failure has to answer
  // the step or the start-up would wait for good.
  ui->Show(params).OnFail([result](const ZqError& failure) { result.Fail(failure); });
}

}  // namespace zq
