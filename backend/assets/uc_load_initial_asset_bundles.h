// UC_LoadInitialAssetBundles: the start-up choice and load of the 35 preload bundles.
//
// GetInitialBundles lists, in preload order, every preload bundle the manifest names: kept as
// it is (read locally) when the shipped files hold its hashed name or the engine's bundle cache
// holds it at its hash; otherwise a font bundle of another language than the player's is
// dropped, and any other bundle is marked for download. Load loads every listed bundle (each
// once, however many ask) and settles when all have; its progress sums the bundles' bytes.
// DownloadSize gives the bytes the listed downloads will take, each bundle the size file does
// not list counting as R_AssetBundle::defaultBundleSize, for the question to the player.
// Pooled; back 0.1 s after its promise settles.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "backend/assets/bundle_download_info.h"
#include "backend/transport/download_asset_bundle_request.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/multi_promise.h"

namespace zq {

class UC_LoadInitialAssetBundles final : public PoolableClass {
 public:
  static constexpr std::string_view FONT_BUNDLE_PREFIX = "font_";

  Promise<std::vector<BundleDownloadInfo>>& GetInitialBundles();
  std::shared_ptr<LoadedBundlePromise> Load(const std::vector<BundleDownloadInfo>& list);

  static int64_t DownloadSize(const std::vector<BundleDownloadInfo>& list);

 private:
  void OnRecycled() override;

  Promise<std::vector<BundleDownloadInfo>> _bundlesToDownloadPromise;
  std::shared_ptr<MultiPromise<std::shared_ptr<const LoadedBundle>>> _initialContentPromise;
};

}  // namespace zq
