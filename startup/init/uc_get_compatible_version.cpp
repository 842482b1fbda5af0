/*
 * Asks the server for the compatible versions and spreads the answer over the server data, the
 * client's compatibility setting and the asset bundle manifest, then announces it on the project's
 * signal bus. The steps run inside the call's success handler. The caller is answered by the last
 * promise in the chain, the asset version's, and both failure paths meet in one shared handler.
 */
#include "startup/init/uc_get_compatible_version.h"

#include <memory>

#include "backend/assets/r_asset_bundle_manifest.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/device/application.h"
#include "records/startup_records.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

// Does nothing without a project container or a signal bus in it; the announcement is optional and
// its absence is no failure.
void FireChanged(const Server::CompatibleVersion& versions) {
  di::Container* project = Containers::Project();
  if (project == nullptr) return;
  if (auto bus = project->TryResolve<di::SignalBus>()) {
    bus->TryFire(CompatibleVersionChangedSignal(versions.Server, versions.Assets,
                                                engine::Application::Version()));
  }
}

}  // namespace

void UC_GetCompatibleVersion::GetCompatibleVersion(std::function<void()> onEnded,
                                                   std::function<void(const ZqError&)> onFailed) {
  // Holds its own copy of onFailed because the server call and the asset-version step both end
  // here, after this method may have returned.
  auto failed = [onFailed](const ZqError& error) {
    if (onFailed) {
      onFailed(error);
    } else {
      GeneralUtils::DefaultFatalErrorHandler(error);
    }
  };
  ObjectPool::Get<COM_CallMethodOnServer<Server::GetPlayerCompatibilityVersionResponse>>()
      ->Call(ServerMethods::GetPlayerCompatibilityVersion,
             std::make_shared<Server::GetPlayerCompatibilityVersionRequest>(),
             CallOptions::NoWaitingServerScreen)
      .OnSuccess([onEnded, failed](const Server::GetPlayerCompatibilityVersionResponse& response) {
        // With a MinClient of "1.4" the client's minimum becomes "1.4.0"; an empty one is passed
        // on as an empty string.
        const Server::CompatibleVersion& versions = response.compatibleVersion;
        if (auto serverData = Containers::TryResolve<IDS_Cache_ServerData>()) {
          serverData->SetCompatibleVersionServer(versions.Server);
          serverData->SetCurrentSeason(response.currentSeason);
        }
        // The title's minimum is "major.minor"; none at all sets no limit.
        RuntimeContants::SetCompatibilityVersions(
            versions.MinClient.empty() ? "" : versions.MinClient + ".0");
        LoggerUtil::Log(LoggerTags::Server,
                        "Compatible versions: script revision {0}, minimum client {1}, assets {2}",
                        versions.Server, versions.MinClient, versions.Assets);
        ObjectPool::Get<R_AssetBundleManifest>()
            ->SetAssetVersion(versions.Assets)
            .OnSuccess([onEnded] {
              if (onEnded) onEnded();
            })
            .OnFail(failed);
        // Does not wait for the asset version's promise, so listeners are told even when that step
        // fails.
        FireChanged(versions);
      })
      .OnFail([failed](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Server,
                             "Compatible version check failed: " + error.ToString());
        failed(error);
      });
}

}  // namespace zq
