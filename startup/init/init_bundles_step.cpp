/*
 * Turns the list of initial bundles into a load that is silent, shown with progress, or put to the
 * player first. Run fetches the list, Decide sums the missing sizes and picks the path, and Load
 * carries it out and gives the step's answer. The current P_InitScene holds what is shared between
 * them and with later steps: whether bundles were listed, their total size and whether a download
 * took place. Decide must store the total before Load starts, since the progress display reads it
 * back from the scene.
 */
#include "startup/init/init_bundles_step.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/assets/uc_load_initial_asset_bundles.h"
#include "backend/content/ds_cache_content.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "startup/init/init_utils.h"
#include "startup/init/p_init1_button_pop_up.h"
#include "startup/init/p_init2_button_pop_up.h"
#include "startup/init/p_init_scene.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// The server's limit in whole bytes: a sum of bytes is above a fractional limit exactly when it
// is above its whole part. No limit known, or one that is not a number, asks for any download.
int64_t LimitBytes() {
  auto global = Containers::TryResolve<DS_Cache_GlobalConfiguration>();
  const Server::AssetBundleDownloadConfiguration* configuration =
      global ? global->GetAssetBundlesConfiguration() : nullptr;
  if (!configuration) {
    LoggerUtil::LogWarning(LoggerTags::AssetBundles,
                           "No download limit is known: the player is asked before any download");
    return 0;
  }
  const double limit = configuration->autoDownloadBytesSizeLimit;
  // Written as a negated comparison so that NaN is caught too: every ordered comparison with NaN
  // is false, and a plain limit < 0.0 would let it reach the cast below.
  if (!(limit >= 0.0)) return 0;
  // Casting a double outside the int64_t range is undefined behaviour, so large limits are clamped
  // first. The maximum, 2^63 - 1, becomes 2^63 as a double, which no longer fits; hence >= and not
  // >.
  if (limit >= static_cast<double>(std::numeric_limits<int64_t>::max())) {
    return std::numeric_limits<int64_t>::max();
  }
  // A limit of 1000.5 becomes 1000: a total of 1000 is not above it and 1001 is, the same answers
  // the fractional limit gives.
  return static_cast<int64_t>(std::floor(limit));
}

void Load(const std::vector<BundleDownloadInfo>& list, bool anyBundleToDownload, bool showMessage,
          InitStepResult result) {
  auto promise = ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(list);
  // Both flags are needed: a load with nothing to download has no progress worth showing, and the
  // silent download passes showMessage as false.
  if (anyBundleToDownload && showMessage) {
    if (P_InitScene* scene = P_InitScene::Current()) {
      scene->SetStatus("loading_downloadingAssetBundles");
    }
    // The scene is looked up again at each report instead of being captured, because it can go
    // while the bundles load; without a scene the report is dropped.
    promise->OnProgress([](float initial, float current, float) {
      if (P_InitScene* scene = P_InitScene::Current()) {
        scene->ShowProgress(static_cast<int64_t>(initial), scene->TotalBundlesSize(),
                            static_cast<int64_t>(current));
      }
    });
  }
  const size_t count = list.size();
  promise->OnSuccess([result, count, anyBundleToDownload](const auto&) {
    LoggerUtil::Log(LoggerTags::AssetBundles, "Asset bundles loaded: {0} ({1})", count,
                    anyBundleToDownload ? "downloaded where missing" : "all on the device");
    // Stored before Continue, which starts the next step within the same call:
    // InitLocalizationStep reads this flag to decide on its telemetry.
    if (P_InitScene* scene = P_InitScene::Current()) {
      scene->SetBundlesDownloaded(anyBundleToDownload);
    }
    result.Continue();
  });
  promise->OnFail([result](const ZqError& error) {
    LoggerUtil::LogError(LoggerTags::AssetBundles,
                         "Asset bundles could not be loaded: " + error.ToString());
    result.Fail(error);
  });
}

void Decide(const std::vector<BundleDownloadInfo>& list, InitStepResult result) {
  P_InitScene* scene = P_InitScene::Current();
  if (list.empty()) {
    LoggerUtil::Log(LoggerTags::AssetBundles, "No initial asset bundle is listed");
    result.Continue();
    return;
  }
  // Set only for a list with entries; InitLocalizationStep skips its work while the scene says
  // that none were listed.
  if (scene) scene->SetBundlesListed(true);
  // Summed in 64 bits: the sizes of 35 bundles overflow 32.
  int64_t total = 0;
  size_t toDownload = 0;
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>();
  for (const BundleDownloadInfo& entry : list) {
    if (!entry.ToDownload) continue;
    ++toDownload;
    int64_t bytes = 0;
    if (cache->TryGetBundleSize(entry.Name, bytes) && bytes > 0) total += bytes;
  }
  if (scene) scene->SetTotalBundlesSize(total);
  if (toDownload == 0) {
    LoggerUtil::Log(LoggerTags::AssetBundles, "All {0} initial asset bundles are on the device",
                    list.size());
    // The third argument has no effect here, since Load shows progress only when there is also
    // something to download.
    Load(list, false, true, result);
    return;
  }
  const std::string size = InitUtils::BytesToReadableString(total);
  const int64_t limit = LimitBytes();
  LoggerUtil::Log(LoggerTags::AssetBundles,
                  "{0} of {1} initial asset bundles to download: {2} bytes ({3}), limit {4}",
                  toDownload, list.size(), total, size, limit);
  // Strictly above: with a limit of 1000, a total of 1000 downloads without a question and 1001
  // brings up the popup.
  if (total > limit && scene && scene->_init2ButtonPopUp) {
    InitUtils::Dispatch(AbPanelShownTelemetryEvent(size));
    auto params = ObjectPool::Get<Generic2ButtonsPopupParams>();
    params->Title = scene->Localized("popup_download_title");
    params->Message = scene->Localized("popup_download_description", {{"size", size}});
    params->Button1Text = scene->Localized("popup_download_button_accept");
    params->Button2Text = scene->Localized("popup_download_button_cancel");
    // The list is captured by copy because the player answers after Decide has returned, when the
    // referenced list may no longer exist.
    params->Button1Callback = [list, result, size] {
      LoggerUtil::Log(LoggerTags::AssetBundles, "The player accepted the download");
      InitUtils::Dispatch(AbPanelPlayerActionTelemetryEvent(true, size));
      Load(list, true, true, result);
    };
    // Declining gives the step no answer, so the flow stays at this step and nothing after it runs
    // while the restart takes over.
    params->Button2Callback = [size] {
      LoggerUtil::Log(LoggerTags::AssetBundles, "The player declined the download: restarting");
      InitUtils::Dispatch(AbPanelPlayerActionTelemetryEvent(false, size));
      GeneralUtils::RestartApp();
    };
    LoggerUtil::Log(LoggerTags::AssetBundles, "Asking the player before the download");
    scene->_init2ButtonPopUp->Show(params);
    return;
  }
  InitUtils::Dispatch(AbAutoDownloadTelemetryEvent(size));
  // Stays up until the consent-platform login hides it.
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->ShowWaitingToServerScreen();
  }
  Load(list, true, false, result);
}

}  // namespace

void InitBundlesStep::Run(InitStepResult result) {
  if (P_InitScene* scene = P_InitScene::Current()) scene->SetStatus("loading_checkingAssetBundles");
  ObjectPool::Get<UC_LoadInitialAssetBundles>()
      ->GetInitialBundles()
      .OnSuccess([result](const std::vector<BundleDownloadInfo>& list) { Decide(list, result); })
      .OnFail([result](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::AssetBundles,
                             "The initial asset bundles could not be listed: " + error.ToString());
        result.Fail(error);
      });
}

}  // namespace zq
