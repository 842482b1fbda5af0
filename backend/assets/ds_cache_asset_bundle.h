// DS_Cache_AssetBundle: what the client knows about its asset bundles: the asset version, the
// one manifest load, every bundle's plain name, hashed name and hash from the manifest, the
// download sizes from the bundle-size file, and one promise per requested bundle, so that a
// bundle is loaded once however many ask. A unique instance
// (UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>()).
//
// Names from the downloaded manifest become file names and cache keys, so a hashed name is
// registered only when it is one plain path part and its hash reads as a 128-bit hash; any
// other entry is logged and skipped. Sizes are whole bytes in 64 bits; a size-file line without
// "|", with a size that is not a non-negative number, or naming a bundle a second time, is
// logged and skipped (the first size stays). The size file's text is stored in preferences
// under "BundlesSizeVersion_" + asset version.
//
// Clear (on restart) empties the bundle promises and the name maps.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "backend/transport/download_asset_bundle_request.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/promise/promise.h"
#include "platform/engine/bundles/asset_bundle_manifest.h"

namespace zq {

using ManifestPromise = Promise<std::shared_ptr<const engine::AssetBundleManifest>>;

class DS_Cache_AssetBundle : public IUniqueInstance {
 public:
  static constexpr std::string_view kBundleSizePrefsPrefix = "BundlesSizeVersion_";

  void SetAssetVersion(std::string version) { _assetVersion = std::move(version); }
  const std::string& GetAssetVersion() const { return _assetVersion; }

  // True with the existing promise; otherwise a new pending promise (whose success registers
  // the manifest) is handed out and the caller must start the load.
  bool TryGetManifestPromise(std::shared_ptr<ManifestPromise>& promise);
  void RegisterAllBundles(const engine::AssetBundleManifest& manifest);
  void ClearBundleNameCaches();
  ZqError RegisterBundleName(const std::string& hashedName);
  static void DehashBundleName(const std::string& hashedName, std::string& name, std::string& hash);

  bool TryGetBundleHash(const std::string& name, std::string& hash) const;
  bool TryGetBundleName(const std::string& hashedName, std::string& name) const;
  bool TryGetBundleHashedName(const std::string& name, std::string& hashedName) const;
  // Whether the manifest named a bundle of this plain name (asks quietly, unlike the above).
  bool HasBundle(const std::string& name) const { return bundleHashedNames.contains(name); }

  // True with the existing promise; otherwise a new pending one is stored and handed out.
  bool TryGetAssetBundlePromise(const std::string& name,
                                std::shared_ptr<LoadedBundlePromise>& promise);
  void ClearAssetBundles() { bundles.clear(); }
  size_t BundlePromiseCount() const { return bundles.size(); }

  void RegisterBundleSizes(const std::string& text);
  bool TryGetBundleSizeFile(std::string& text) const;
  bool TryGetBundleSize(const std::string& name, int64_t& bytes) const;
  bool bundleSizesInitialized() const { return bundleSizesInitialized_; }

  void Clear() override;

  // Read-only views of the cache's maps, for the developer's bundle debugger: the promise of
  // each bundle asked for, each bundle's size, and the three name maps of the manifest.
  const std::map<std::string, std::shared_ptr<LoadedBundlePromise>>& CachedBundles() const {
    return bundles;
  }
  const std::map<std::string, int64_t>& BundleSizes() const { return assetBundleSizes; }
  const std::map<std::string, std::string>& BundleHashes() const { return bundleHashes; }
  const std::map<std::string, std::string>& BundleHashedNames() const { return bundleHashedNames; }
  const std::map<std::string, std::string>& BundleNotHashedNames() const {
    return bundleNotHashedNames;
  }

 private:
  std::string SizeFileKey() const { return std::string(kBundleSizePrefsPrefix) + _assetVersion; }

  std::string _assetVersion;
  std::shared_ptr<ManifestPromise> manifestPromise;
  std::map<std::string, std::string> bundleHashes;
  std::map<std::string, std::string> bundleHashedNames;
  std::map<std::string, std::string> bundleNotHashedNames;
  std::map<std::string, std::shared_ptr<LoadedBundlePromise>> bundles;
  std::map<std::string, int64_t> assetBundleSizes;
  bool bundleSizesInitialized_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
