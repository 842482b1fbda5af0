/*
 * Replaces the built-in texts with those of the localization bundle, then starts what depends on
 * the bundles being in: the UI templates and the telemetry of a completed download. The step has
 * no failing path: when the texts do not load, the error is logged and Finish continues all the
 * same.
 */
#include "startup/init/init_localization_step.h"

#include <memory>

#include "backend/assets/uc_load_asset.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "startup/init/init_utils.h"
#include "startup/init/p_init_scene.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {
void Finish(InitStepResult result) {
  // The overlays and the connection-issue screen take their looks from the bundle "ui".
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    // A UI manager that has already requested its templates is left alone, so passing here again
    // does not load them twice.
    if (!ui->TemplatesRequested()) ui->LoadTemplates();
  }
  // InitBundlesStep sets this flag to true only if some bundle had to be downloaded, so a start
  // with everything on the device sends no event.
  if (P_InitScene* scene = P_InitScene::Current(); scene && scene->BundlesDownloaded()) {
    InitUtils::Dispatch(PlayerDownloadedAllAbTelemetryEvent(
        InitUtils::BytesToReadableString(scene->TotalBundlesSize())));
  }
  result.Continue();
}
}  // namespace

void InitLocalizationStep::Run(InitStepResult result) {
  P_InitScene* scene = P_InitScene::Current();
  // With no bundle listed there is nothing to load from, and Finish is skipped too, so no
  // templates are requested here. Without a scene the flag cannot be read and the load is still
  // tried.
  if (scene && !scene->BundlesListed()) {
    result.Continue();
    return;
  }
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<LocalizationTexts>("localization", "LocalizatedTexts",
                                     LoadingAssetType::Synchronous)
      .OnSuccess([result](const std::shared_ptr<LocalizationTexts>& texts) {
        // A load that succeeds with null texts, or with no localization manager registered,
        // changes no text but still goes through Finish.
        if (texts && UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
          UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->UpdateWithWebVersion(
              *texts);
          LoggerUtil::Log(LoggerTags::Default,
                          "Localization: the downloaded texts replace the built-in ones");
        }
        Finish(result);
      })
      .OnFail([result](const ZqError& error) {
        LoggerUtil::LogWarning(LoggerTags::Default,
                               "Localization bundle not loaded: the built-in texts stay");
        GeneralUtils::DefaultErrorLogger(error);
        Finish(result);
      });
}

}  // namespace zq
