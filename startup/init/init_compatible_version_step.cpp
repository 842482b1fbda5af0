#include "startup/init/init_compatible_version_step.h"

#include "backend/assets/r_asset_bundle_manifest.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "records/startup_records.h"
#include "startup/init/p_init_scene.h"

namespace zq {

void InitCompatibleVersionStep::Run(InitStepResult result) {
  if (P_InitScene* scene = P_InitScene::Current()) scene->SetStatus("loading_getInitialData");
  LoggerUtil::Log(LoggerTags::Server, "Asking for the compatible versions");
  ObjectPool::Get<COM_CallMethodOnServer<Server::GetPlayerCompatibilityVersionResponse>>()
      ->Call(ServerMethods::GetPlayerCompatibilityVersion,
             std::make_shared<Server::GetPlayerCompatibilityVersionRequest>(),
             CallOptions::NoWaitingServerScreen)
      .OnSuccess([result](const Server::GetPlayerCompatibilityVersionResponse& response) {
        if (auto serverData = Containers::TryResolve<IDS_Cache_ServerData>()) {
          serverData->SetCompatibleVersionServer(response.compatibleVersion.Server);
          serverData->SetCurrentSeason(response.currentSeason);
        }
        // The title's minimum is "major.minor"; none at all sets no limit.
        const std::string& minimum = response.compatibleVersion.MinClient;
        RuntimeContants::SetCompatibilityVersions(minimum.empty() ? "" : minimum + ".0");
        LoggerUtil::Log(LoggerTags::Server,
                        "Compatible versions: script revision {0}, minimum client {1}, assets {2}",
                        response.compatibleVersion.Server, response.compatibleVersion.MinClient,
                        response.compatibleVersion.Assets);
        ObjectPool::Get<R_AssetBundleManifest>()
            ->SetAssetVersion(response.compatibleVersion.Assets)
            .OnSuccess([result] { result.Continue(); })
            .OnFail([result](const ZqError& error) { result.Fail(error); });
      })
      .OnFail([result](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Server,
                             "Compatible version check failed: " + error.ToString());
        result.Fail(error);
      });
}

}  // namespace zq
