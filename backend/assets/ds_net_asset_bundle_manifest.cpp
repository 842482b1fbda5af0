/*
 * Turns an asset version into a loaded manifest: the version is parsed as a hash, a URL is
 * requested for the manifest's key, and the bundle is fetched through the engine's cache.
 * OnDownloaded takes the manifest asset out of the bundle and fulfils the promise, or drops an
 * unusable cached copy and runs Download once more. Success and failure both recycle the object
 * before settling the promise, and late callbacks are filtered by pool generation.
 */
#include "backend/assets/ds_net_asset_bundle_manifest.h"

#include "backend/assets/content_keys.h"
#include "backend/assets/ds_net_asset_url.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

void DS_Net_AssetBundleManifest::LoadManifest(const std::string& assetVersion,
                                              std::shared_ptr<ManifestPromise> pPromise) {
  promise = std::move(pPromise);
  // The parsed version serves as the cache version, so text that is not a hash fails before any
  // request is made.
  std::optional<engine::Hash128> version = engine::Hash128::Parse(assetVersion);
  if (!version) {
    Fail(ZqError(ZqErrorCode::Unknown, "Asset version is not a hash :: " + assetVersion));
    return;
  }
  manifestHash = *version;
  manifestName_ = ContentKeys::ManifestName(assetVersion);
  auto self = Self<DS_Net_AssetBundleManifest>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<DS_Net_AssetURL>()->GetURL(
      ContentKeys::Key(manifestName_),
      [self, generation](const std::string& url) {
        if (self->IsServing(generation)) self->Download(url);
      },
      [self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->Fail(error);
      });
}

void DS_Net_AssetBundleManifest::Download(const std::string& url) {
  auto transport = Containers::TryResolve<engine::IHttpTransport>();
  auto self = Self<DS_Net_AssetBundleManifest>();
  if (!transport || !self) {
    Fail(ZqError(ZqErrorCode::Unknown, "No HTTP transport"));
    return;
  }
  // Kept so that a refetch can call Download again without asking for a new URL.
  url_ = url;
  engine::BundleWebRequestOptions options;
  options.url = url;
  options.bundleName = manifestName_;
  options.version = manifestHash;
  options.checkContent = false;  // the version names the manifest, it is not its content hash
  options.maxBytes = kMaxManifestBytes;
  options.cache = engine::BundleCache::Default();
  const uint64_t generation = PoolGeneration();
  // The request is held in a field so that OnRecycled can abort it if the object is given back
  // while the transfer is running.
  request_ = engine::BundleWebRequest::Send(
      *transport, std::move(options),
      [self, generation](const engine::BundleWebRequestResult& result) {
        if (self->IsServing(generation)) self->OnDownloaded(result);
      },
      [self, generation](uint64_t bytes) {
        if (self->IsServing(generation) && self->promise) {
          // Progress is the raw count of bytes received, not a fraction from 0 to 1.
          self->promise->ReportProgress(static_cast<float>(bytes));
        }
      });
}

void DS_Net_AssetBundleManifest::OnDownloaded(const engine::BundleWebRequestResult& result) {
  // Dropped first, so that recycling below does not abort a finished request and a refetch can
  // store its own.
  request_.reset();
  if (!result.bundle) {
    Fail(ZqError(ZqErrorCode::Unknown, result.error));
    return;
  }
  auto manifests = result.bundle->LoadAllAssets<engine::AssetBundleManifest>();
  // The manifest bundle is not kept loaded; its manifest asset is.
  result.bundle->Unload(/*unloadAllLoadedObjects=*/false);
  // Extra manifests are only logged; the first one is used.
  if (manifests.size() > 1) {
    LoggerUtil::LogError(LoggerTags::Server,
                         "Found more than 1 manifest. This is crazy and should never happen");
  }
  // Applies only to a copy that came from the cache. A fresh download without a manifest goes on
  // to the failure below, since fetching it again would not replace a stale copy.
  if (manifests.empty() && result.fromCache && !refetched_) {
    // A cached copy that opens but holds no manifest would fail every later start: it goes, and
    // the manifest is fetched again, once.
    LoggerUtil::LogError(LoggerTags::Server,
                         "The cached manifest {0} holds no manifest; removed, fetching it again",
                         manifestName_);
    engine::BundleCache::Default().Remove(manifestName_, manifestHash);
    // Set before the new request, so a second empty result fails even if it comes from the cache
    // again.
    refetched_ = true;
    Download(url_);
    return;
  }
  if (manifests.empty()) {
    Fail(ZqError(ZqErrorCode::Unknown, "Manifest was null!"));
    return;
  }
  // Copied because recycling resets the field.
  auto target = promise;
  RecycleMe();
  if (target && target->State() == IBasePromise::EPromiseState::Pending) {
    target->Fulfill(manifests.front());
  }
}

void DS_Net_AssetBundleManifest::Fail(const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Server,
                       ZqErrorCodeName(error.errorCode) + " :: " + error.errorDetails);
  auto target = promise;
  RecycleMe();
  if (target && target->State() == IBasePromise::EPromiseState::Pending) target->ReportFail(error);
}

// Also resets the refetch flag, so the next load served by this object gets its own single retry.
// A request still held here is unfinished and is aborted.
void DS_Net_AssetBundleManifest::OnRecycled() {
  promise.reset();
  manifestHash = {};
  manifestName_.clear();
  url_.clear();
  refetched_ = false;
  if (request_) request_->Abort();
  request_.reset();
}

}  // namespace zq
