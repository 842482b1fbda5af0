/*
 * Turns a plain bundle name into a shared promise of the loaded bundle. The cache decides whether
 * a call has to start the load; if so, the hashed name and hash are looked up, dependencies are
 * gathered from the manifest when asked for, and the main bundle is started last. Two promises are
 * in play: the cached one, for this bundle alone, and a combined one made per load, which also
 * waits for the dependencies and returns the loader to the pool when it settles.
 */
#include "backend/assets/r_asset_bundle.h"

#include "backend/assets/ds_net_asset_bundle.h"
#include "backend/assets/r_asset_bundle_manifest.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

void R_AssetBundle::FailOnce(LoadedBundlePromise& promise, const ZqError& error) {
  if (promise.State() == IBasePromise::EPromiseState::Pending) promise.ReportFail(error);
}

std::shared_ptr<LoadedBundlePromise> R_AssetBundle::LoadAssetBundle(const BundleDownloadInfo& info,
                                                                    bool loadDependencies) {
  bundleName = info.Name;
  ab_cache = UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>();
  std::shared_ptr<LoadedBundlePromise> promise;
  // True means an earlier request owns the load and this loader has nothing left to do. On false,
  // the promise filled in is the one later requests will share, so the lookup failures below must
  // settle it before returning.
  if (ab_cache->TryGetAssetBundlePromise(bundleName, promise)) {
    DelayedRecycle();
    return promise;
  }
  mainBundlePromise = promise;
  if (!ab_cache->TryGetBundleHashedName(bundleName, bundleHashedName)) {
    FailOnce(*promise,
             ZqError(ZqErrorCode::AssetBundleHash,
                     "AssetBundle (" + bundleName + ") didn't have a cached hashed name"));
    DelayedRecycle();
    return promise;
  }
  if (!ab_cache->TryGetBundleHash(bundleName, bundleHash)) {
    FailOnce(*promise, ZqError(ZqErrorCode::AssetBundleHash,
                               "AssetBundle (" + bundleName + ") didn't have a cached hashed"));
    DelayedRecycle();
    return promise;
  }
  downloadMultiPromise = std::make_shared<MultiPromise<std::shared_ptr<const LoadedBundle>>>();
  downloadMultiPromise->SetProgressCompositionType(EProgressComposition::SUM);
  auto owner = Self<R_AssetBundle>();
  // The combined promise is needed even without dependencies, because its settling is what sends
  // this loader back to the pool.
  downloadMultiPromise->Finally([owner] { owner->DelayedRecycle(); });
  if (!loadDependencies) {
    DownloadMainBundle(info.ToDownload);
    return mainBundlePromise;
  }
  auto self = owner;
  auto multi = downloadMultiPromise;
  const bool toDownload = info.ToDownload;
  std::shared_ptr<ManifestPromise> manifest =
      ObjectPool::Get<R_AssetBundleManifest>()->GetManifest();
  const uint64_t generation = PoolGeneration();
  manifest->OnSuccess(
      [self, generation, toDownload](const std::shared_ptr<const engine::AssetBundleManifest>& m) {
        // The loader may have been recycled and given to another request while the manifest
        // loaded. The generation taken earlier tells the two apart, so a late callback leaves the
        // new request's fields alone.
        if (!self->IsServing(generation)) return;
        if (m) self->CollectDependencies(*m);
        self->DownloadMainBundle(toDownload);
      });
  manifest->OnFail([self, generation, multi, toDownload](const ZqError& error) {
    if (!self->IsServing(generation)) return;
    // The caller who asked for dependencies gets the manifest's error, but the main bundle is
    // still loaded, since others may be waiting on its cached promise.
    if (multi->State() == IBasePromise::EPromiseState::Pending) multi->ReportFail(error);
    self->DownloadMainBundle(toDownload);
  });
  return multi;
}

// Queries the manifest by hashed name and maps each answer back to the plain name that
// LoadAssetBundle expects. One unknown name fails the main bundle and ends the loop; dependencies
// already started stay in the list.
bool R_AssetBundle::CollectDependencies(const engine::AssetBundleManifest& manifest) {
  for (const std::string& hashed : manifest.GetAllDependencies(bundleHashedName)) {
    std::string name;
    if (!ab_cache->TryGetBundleName(hashed, name)) {
      FailOnce(*mainBundlePromise,
               ZqError(ZqErrorCode::AssetBundleHash,
                       "AssetBundle (" + hashed + ") didn't have a cached name"));
      return false;
    }
    dependencies.push_back(
        ObjectPool::Get<R_AssetBundle>()->LoadAssetBundle(BundleDownloadInfo(name, false), false));
  }
  return true;
}

void R_AssetBundle::DownloadMainBundle(bool toDownload) {
  int64_t size = 0;
  // Sizes are looked up by plain name, while the download uses the hashed one. An unlisted bundle
  // gets a progress range of 0 to 10485760 and a download limit of 10485760 + 1048576 = 11534336
  // bytes.
  if (!ab_cache->TryGetBundleSize(bundleName, size)) size = defaultBundleSize;
  mainBundlePromise->ConfigureProgress(0.f, static_cast<float>(size));
  // A bundle that failed already (a dependency without a name) is not fetched.
  if (mainBundlePromise->State() == IBasePromise::EPromiseState::Pending) {
    ObjectPool::Get<DS_Net_AssetBundle>()->DownloadAssetBundle(
        BundleDownloadInfo(bundleHashedName, toDownload), *engine::Hash128::Parse(bundleHash),
        mainBundlePromise, static_cast<uint64_t>(size) + kDownloadMargin);
  }
  auto multi = downloadMultiPromise;
  // After a manifest failure the combined promise has already settled, so no children are
  // registered with it.
  if (multi->State() == IBasePromise::EPromiseState::Pending) {
    multi->RegisterPromises(mainBundlePromise, dependencies);
  }
}

void R_AssetBundle::OnRecycled() {
  bundleName.clear();
  bundleHashedName.clear();
  bundleHash.clear();
  ab_cache.reset();
  mainBundlePromise.reset();
  downloadMultiPromise.reset();
  dependencies.clear();
}

}  // namespace zq
