// DS_Cache_AssetBundle_Debuger: a developer's view of the asset-bundle cache for the inspector,
// kept on a scene object that survives scene loads. The cache's maps are registered by
// reference; each update refills the display lists from them:
//
//   auto* debugger = UniqueInstanceLocator::GetSceneComponent<DS_Cache_AssetBundle_Debuger>();
//   debugger->RegisterCache(*UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>());
//   // or map by map: RegisterCachedBundlesDic(bundles), RegisterNamesDics(hashes, ...)
//   debugger->UpdateBundleCache();
//   debugger->UpdateNames();
//
// UpdateBundleCache lists each bundle name with the bundle of its settled promise (a pending or
// failed load shows as a null bundle); UpdateBundleSizes the names and sizes; UpdateNames, once
// all three name maps are registered, "<hashed name> -> <name> + <hash>" per hashed name and
// "<key> -> <value>" for each of the three maps. An update whose maps are not registered leaves
// the lists as they are. The registered maps must outlive the debugger or be dropped by Clear()
// first (the cache and the debugger are both cleared on restart). Clear() drops the
// references, empties the lists and destroys the scene object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/transport/download_asset_bundle_request.h"
#include "frame/locator/i_unique_instance.h"
#include "platform/engine/component.h"

namespace zq {

class DS_Cache_AssetBundle_Debuger final : public engine::Component, public IUniqueInstance {
 public:
  using BundlePromises = std::map<std::string, std::shared_ptr<LoadedBundlePromise>>;
  using BundleSizes = std::map<std::string, int64_t>;
  using NameMap = std::map<std::string, std::string>;

  void RegisterCachedBundlesDic(const BundlePromises& pDic) { cachedBundlesDic = &pDic; }
  void RegisterAssetBundleSizesDic(const BundleSizes& pDic) { assetBundleSizesDic = &pDic; }
  void RegisterNamesDics(const NameMap& pBundleHashes, const NameMap& pBundleHashedNames,
                         const NameMap& pBundleNotHashedNames) {
    bundleHashes = &pBundleHashes;
    bundleHashedNames = &pBundleHashedNames;
    bundleNotHashedNames = &pBundleNotHashedNames;
  }

  // Every map of the client's own cache, through the views it offers (read only).
  void RegisterCache(const DS_Cache_AssetBundle& cache) {
    RegisterCachedBundlesDic(cache.CachedBundles());
    RegisterAssetBundleSizesDic(cache.BundleSizes());
    RegisterNamesDics(cache.BundleHashes(), cache.BundleHashedNames(),
                      cache.BundleNotHashedNames());
  }

  void UpdateBundleCache();
  void UpdateBundleSizes();
  void UpdateNames();
  void UpdateDebugger() {}
  void Clear() override;

  std::vector<std::string> assetBundlesDicKeys;
  std::vector<std::shared_ptr<const LoadedBundle>> assetBundlesDicValues;
  std::vector<std::string> assetBundleSizesDicKeys;
  std::vector<int64_t> assetBundleSizesDicValues;
  std::vector<std::string> nameBreakdown;
  std::vector<std::string> nameToHash;
  std::vector<std::string> nameToHashedName;
  std::vector<std::string> hashedNameToName;

 protected:
  void Awake() override;

 private:
  const BundlePromises* cachedBundlesDic = nullptr;
  const BundleSizes* assetBundleSizesDic = nullptr;
  const NameMap* bundleHashes = nullptr;
  const NameMap* bundleHashedNames = nullptr;
  const NameMap* bundleNotHashedNames = nullptr;
};

}  // namespace zq
