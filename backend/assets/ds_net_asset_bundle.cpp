/*
 * Loads one bundle from the device or from the content host and passes the outcome to the caller's
 * promise. DownloadAssetBundle stores the request in fields and picks the route: device loads go
 * straight to Send, while downloads first get a URL in Download and then reach Send. A failed
 * device load falls back to Download. Callbacks carry the pool generation they started in, so one
 * that arrives after the object was recycled is ignored.
 */
#include "backend/assets/ds_net_asset_bundle.h"

#include "backend/assets/content_keys.h"
#include "backend/assets/ds_net_asset_url.h"
#include "backend/transport/i_web_request_system.h"
#include "backend/transport/send_asset_bundle_request.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"

namespace zq {

// The fields are filled before either route starts, because Download, Send and Fail read them
// instead of taking arguments.
void DS_Net_AssetBundle::DownloadAssetBundle(const BundleDownloadInfo& info, engine::Hash128 hash,
                                             std::shared_ptr<LoadedBundlePromise> pPromise,
                                             uint64_t maxBytes) {
  bundleHashedName = info.Name;
  fileHash = hash;
  promise = std::move(pPromise);
  maxBytes_ = maxBytes;
  if (!info.ToDownload) {
    LoggerUtil::Log(LoggerTags::AssetBundles, "Loading bundle {0} from the device", info.Name);
    const std::string path = StreamingAssetsPathHelper::GetPath(bundleHashedName);
    // With no path there is nothing to send, so this case fails at once and does not fall back to
    // a download.
    if (path.empty()) {
      Fail(ZqError(ZqErrorCode::AssetBundleNull, "No shipped path for " + bundleHashedName));
      return;
    }
    Send(path, /*fromDevice=*/true);
    return;
  }
  LoggerUtil::Log(LoggerTags::AssetBundles, "Downloading bundle {0}", info.Name);
  Download();
}

void DS_Net_AssetBundle::Download() {
  auto self = Self<DS_Net_AssetBundle>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<DS_Net_AssetURL>()->GetURL(
      ContentKeys::Key(bundleHashedName),
      [self, generation](const std::string& url) {
        if (self->IsServing(generation)) self->Send(url, /*fromDevice=*/false);
      },
      [self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->Fail(error);
      });
}

// Both routes use the same hash, name, promise and size cap; fromDevice only decides what a
// failure leads to.
void DS_Net_AssetBundle::Send(const std::string& path, bool fromDevice) {
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto self = Self<DS_Net_AssetBundle>();
  if (!web || !self) {
    Fail(ZqError(ZqErrorCode::AssetBundleNull, "No web request system"));
    return;
  }
  const uint64_t generation = PoolGeneration();
  SendAssetBundleRequest(
      *web, AssetBundleRequestData(path, fileHash, bundleHashedName, promise, maxBytes_),
      [self, generation](const std::shared_ptr<const LoadedBundle>& bundle) {
        if (!self->IsServing(generation)) return;
        // Recycling clears the promise field, so a copy is taken first. The object is given back
        // before the promise settles, so a handler that starts another load does not meet this
        // one's state.
        auto target = self->promise;
        self->RecycleMe();
        if (target && target->State() == IBasePromise::EPromiseState::Pending) {
          target->Fulfill(bundle);
        }
      },
      [self, generation, fromDevice](const ZqError& error) {
        if (!self->IsServing(generation)) return;
        // The fallback sends with fromDevice false, so a second failure ends here and the two
        // routes cannot loop.
        if (!fromDevice) {
          self->Fail(error);
          return;
        }
        // The device's copy was refused (its content is not the version asked for) or is
        // gone: the cache dropped it, so the content host gives it again.
        LoggerUtil::LogWarning(LoggerTags::AssetBundles,
                               "Bundle {0} on the device does not read ({1}): downloading it",
                               self->bundleHashedName, error.errorDetails);
        self->Download();
      });
}

// Ends the current use of the object: the promise is copied, the object recycled, and only then is
// the error reported, if the promise is still pending.
void DS_Net_AssetBundle::Fail(const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Server,
                       ZqErrorCodeName(error.errorCode) + " :: " + error.errorDetails);
  auto target = promise;
  RecycleMe();
  if (target && target->State() == IBasePromise::EPromiseState::Pending) target->ReportFail(error);
}

void DS_Net_AssetBundle::OnRecycled() {
  bundleHashedName.clear();
  fileHash = {};
  promise.reset();
  maxBytes_ = 0;
}

}  // namespace zq
