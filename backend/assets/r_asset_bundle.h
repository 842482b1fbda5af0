// R_AssetBundle: loads a bundle by plain name, once: every request for a name shares the
// cache's promise of the first one, in whatever state it reached (a failed bundle stays failed
// until a restart). The first request looks up the hashed name and hash in the manifest's
// maps (missing: ZqError {AssetBundleHash, ...}), sets the promise's progress range to the
// size file's size (or defaultBundleSize) and starts the download; with dependencies it also
// loads every dependency the manifest lists and returns a promise that waits for all of them.
// A promise that has settled is never settled again. Pooled; back 0.1 s after it is done.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/assets/bundle_download_info.h"
#include "backend/assets/ds_cache_asset_bundle.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/multi_promise.h"

namespace zq {

class R_AssetBundle final : public PoolableClass {
 public:
  // The size assumed for a bundle the size file does not list.
  static constexpr int64_t defaultBundleSize = 10485760;
  // Room above a bundle's listed size before its download is cut off.
  static constexpr uint64_t kDownloadMargin = 1024 * 1024;

  std::shared_ptr<LoadedBundlePromise> LoadAssetBundle(const BundleDownloadInfo& info,
                                                       bool loadDependencies);

  static void FailOnce(LoadedBundlePromise& promise, const ZqError& error);

 private:
  void DownloadMainBundle(bool toDownload);
  bool CollectDependencies(const engine::AssetBundleManifest& manifest);
  void OnRecycled() override;

  std::string bundleName;
  std::string bundleHashedName;
  std::string bundleHash;
  std::shared_ptr<LoadedBundlePromise> mainBundlePromise;
  std::shared_ptr<MultiPromise<std::shared_ptr<const LoadedBundle>>> downloadMultiPromise;
  std::shared_ptr<DS_Cache_AssetBundle> ab_cache;
  std::vector<std::shared_ptr<IPromise<std::shared_ptr<const LoadedBundle>>>> dependencies;
};

}  // namespace zq
