/*
 * Hands out the cached manifest promise, starting the fetch on the first request, and stores the
 * asset version that this fetch reads. The version therefore has to be set before the first
 * GetManifest.
 */
#include "backend/assets/r_asset_bundle_manifest.h"

#include "backend/assets/ds_net_asset_bundle_manifest.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

std::shared_ptr<ManifestPromise> R_AssetBundleManifest::GetManifest() {
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>();
  std::shared_ptr<ManifestPromise> promise;
  if (!cache->TryGetManifestPromise(promise)) {
    ObjectPool::Get<DS_Net_AssetBundleManifest>()->LoadManifest(cache->GetAssetVersion(), promise);
  }
  // The promise is held by shared pointer, so this object can go back at once.
  RecycleMe();
  return promise;
}

Promise<>& R_AssetBundleManifest::SetAssetVersion(const std::string& version) {
  UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>()->SetAssetVersion(version);
  // The returned reference points into this pooled object, so its recycling, which resets the
  // promise, is delayed.
  setAssetVersionPromise.Finally(DelayedRecycle);
  setAssetVersionPromise.Fulfill();
  return setAssetVersionPromise;
}

}  // namespace zq
