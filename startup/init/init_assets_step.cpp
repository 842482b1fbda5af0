/*
 * Runs the asset-bundle preparation and turns its outcome into the step's answer, with callbacks
 * that capture only the result because the step object may be gone by the time they fire.
 */
#include "startup/init/init_assets_step.h"

#include "backend/assets/uc_inititalize_assets.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "startup/init/p_init_scene.h"

namespace zq {

void InitAssetsStep::Run(InitStepResult result) {
  if (P_InitScene* scene = P_InitScene::Current()) scene->SetStatus("loading_initializing");
  LoggerUtil::Log(LoggerTags::AssetBundles, "Preparing the asset bundles");
  ObjectPool::Get<UC_InititalizeAssets>()
      ->Initialize()
      .OnSuccess([result] { result.Continue(); })
      .OnFail([result](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::AssetBundles,
                             "Asset bundles could not be prepared: " + error.ToString());
        result.Fail(error);
      });
}

}  // namespace zq
