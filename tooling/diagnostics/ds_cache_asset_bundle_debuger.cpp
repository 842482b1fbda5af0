/*
 * Copies the registered cache maps into flat lists that the inspector can show. Registration
 * stores only pointers, so a list is a snapshot of the last update and does not follow the cache
 * until the next one. Bundles and sizes use parallel lists, where one index stands for the same
 * entry in both.
 */
#include "tooling/diagnostics/ds_cache_asset_bundle_debuger.h"

#include "platform/engine/engine.h"

namespace zq {
namespace {

void FillPairs(const DS_Cache_AssetBundle_Debuger::NameMap& map, std::vector<std::string>& out) {
  out.clear();
  for (const auto& [key, value] : map) out.push_back(key + " -> " + value);
}

}  // namespace

void DS_Cache_AssetBundle_Debuger::Awake() {
  engine::DontDestroyOnLoad(&GetGameObject());
}

void DS_Cache_AssetBundle_Debuger::UpdateBundleCache() {
  if (!cachedBundlesDic) return;
  assetBundlesDicKeys.clear();
  assetBundlesDicValues.clear();
  for (const auto& [name, promise] : *cachedBundlesDic) {
    assetBundlesDicKeys.push_back(name);
    // Value() is read only from a fulfilled promise. Other entries still push a null, which keeps
    // the values level with the keys.
    const bool settled = promise && promise->State() == IBasePromise::EPromiseState::Fulfilled;
    assetBundlesDicValues.push_back(settled ? promise->Value() : nullptr);
  }
}

void DS_Cache_AssetBundle_Debuger::UpdateBundleSizes() {
  if (!assetBundleSizesDic) return;
  assetBundleSizesDicKeys.clear();
  assetBundleSizesDicValues.clear();
  for (const auto& [name, size] : *assetBundleSizesDic) {
    assetBundleSizesDicKeys.push_back(name);
    assetBundleSizesDicValues.push_back(size);
  }
}

void DS_Cache_AssetBundle_Debuger::UpdateNames() {
  if (!bundleHashes || !bundleHashedNames || !bundleNotHashedNames) return;
  nameBreakdown.clear();
  for (const auto& [name, hashedName] : *bundleHashedNames) {
    // A name without a hash still gets its line, with nothing after the plus sign: hashed name
    // "ab12" of "units" gives "ab12 -> units + ".
    const auto hash = bundleHashes->find(name);
    nameBreakdown.push_back(hashedName + " -> " + name + " + " +
                            (hash != bundleHashes->end() ? hash->second : std::string()));
  }
  FillPairs(*bundleHashes, nameToHash);
  FillPairs(*bundleHashedNames, nameToHashedName);
  FillPairs(*bundleNotHashedNames, hashedNameToName);
}

void DS_Cache_AssetBundle_Debuger::Clear() {
  // With the pointers null, a later update returns at once instead of reading maps that may be
  // gone.
  cachedBundlesDic = nullptr;
  assetBundleSizesDic = nullptr;
  bundleHashes = nullptr;
  bundleHashedNames = nullptr;
  bundleNotHashedNames = nullptr;
  assetBundlesDicKeys.clear();
  assetBundlesDicValues.clear();
  assetBundleSizesDicKeys.clear();
  assetBundleSizesDicValues.clear();
  nameBreakdown.clear();
  nameToHash.clear();
  nameToHashedName.clear();
  hashedNameToName.clear();
  // Comes last because this component belongs to the object being destroyed.
  engine::Destroy(&GetGameObject());
}

}  // namespace zq
