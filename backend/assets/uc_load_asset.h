// UC_LoadAsset: loads an asset by bundle (plain name) and asset name, as a pooled use case:
//
//   ObjectPool::Get<UC_LoadAsset>()
//       ->LoadAsset<LocalizationTexts>("localization", "LocalizatedTexts",
//                                      LoadingAssetType::Synchronous)
//       .OnSuccess([](const std::shared_ptr<LocalizationTexts>& texts) { ... });
//
// See R_GameAsset for what T may be. The AssetBundlePath overload loads synchronously; a null
// part of the path asks for an empty name, which fails with the "Could not find" error.
#pragma once

#include <memory>
#include <string>

#include "backend/assets/asset_bundle_path.h"
#include "backend/assets/r_game_asset.h"

namespace zq {

class UC_LoadAsset final : public PoolableClass {
 public:
  template <class T>
  Promise<std::shared_ptr<T>>& LoadAsset(const std::string& bundleName,
                                         const std::string& assetName, LoadingAssetType type) {
    auto& promise = ObjectPool::Get<R_GameAsset<T>>()->LoadAsset(bundleName, assetName, type);
    // The promise outlives this use case's caller: the callback keeps it alive until then.
    auto self = Self<UC_LoadAsset>();
    promise.Finally([self] { self->RecycleMe(); });
    return promise;
  }

  template <class T>
  Promise<std::shared_ptr<T>>& LoadAsset(const AssetBundlePath& path) {
    const std::string bundle = zq::AssetBundleName::ToText(path.AssetBundleName()).value_or("");
    const std::string asset = AssetPrebafName::ToText(path.AssetPrefabName()).value_or("");
    return LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous);
  }

 private:
  void OnRecycled() override {}
};

}  // namespace zq
