// R_AssetBundleManifest: the manifest of the asset version, fetched once per run (the cache
// keeps its promise), and the setter of the asset version. Pooled.
#pragma once

#include <memory>
#include <string>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class R_AssetBundleManifest final : public PoolableClass {
 public:
  std::shared_ptr<ManifestPromise> GetManifest();
  Promise<>& SetAssetVersion(const std::string& version);

 private:
  void OnRecycled() override { setAssetVersionPromise.Reset(); }

  Promise<> setAssetVersionPromise;
};

}  // namespace zq
