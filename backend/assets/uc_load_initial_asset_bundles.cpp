/*
 * Chooses which preload bundles the device needs and loads a given list of them. GetInitialBundles
 * sorts each bundle into local, to download or dropped; the caller can pass the result to
 * DownloadSize for the byte total and to Load for the loading itself. The name, hash and size
 * tables come from the shared bundle cache, so they have to be filled beforehand: without hashed
 * names the list comes out empty.
 */
#include "backend/assets/uc_load_initial_asset_bundles.h"

#include "backend/assets/asset_bundle_names.h"
#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/assets/i_streaming_assets_facade.h"
#include "backend/assets/r_asset_bundle.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "platform/engine/bundles/bundle_cache.h"

namespace zq {

Promise<std::vector<BundleDownloadInfo>>& UC_LoadInitialAssetBundles::GetInitialBundles() {
  std::shared_ptr<IStreamingAssetsFacade> shipped =
      Containers::TryResolve<IStreamingAssetsFacade>();
  // A registered facade takes precedence; the engine-backed one is the fallback when the container
  // has none.
  if (!shipped) shipped = std::make_shared<StreamingAssetsFacade>();
  shipped->Initialize();
  const EGameLanguages language = UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>()
                                      ->GetSettingsPreferences()
                                      .Language;
  const std::string fontOfLanguage =
      std::string(FONT_BUNDLE_PREFIX) + GameLanguageExtensions::ToBundleISO639_1(language);
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>();
  const engine::BundleCache engineCache = engine::BundleCache::Default();

  std::vector<BundleDownloadInfo> list;
  for (std::string_view preload : AssetBundleNames::AssetBundlesToPreload) {
    const std::string name(preload);
    std::string hashedName;
    std::string hash;
    // A preload name without a hashed name cannot be located anywhere, so it is left out and not
    // treated as an error.
    if (!cache->TryGetBundleHashedName(name, hashedName)) continue;
    cache->TryGetBundleHash(name, hash);
    BundleDownloadInfo entry(name, false);
    if (shipped->FileExists(hashedName)) {
      list.push_back(entry);
      continue;
    }
    std::optional<engine::Hash128> version = engine::Hash128::Parse(hash);
    // The hash is part of the lookup, so a stored copy of the same bundle at a different hash does
    // not count and the bundle is considered for download. The same happens when the hash does not
    // parse.
    if (version && engineCache.IsVersionCached(hashedName, *version)) {
      list.push_back(entry);
      continue;
    }
    bool isFont = false;
    for (std::string_view font : AssetBundleNames::FontAssetBundleNames) {
      // A font name may appear anywhere in the hashed name here, whereas the language test below
      // accepts a match only at its start.
      if (hashedName.find(font) != std::string::npos) isFont = true;
    }
    if (isFont) {
      // Only the player's own language is fetched: hashedName begins with "font_<code>".
      if (hashedName.rfind(fontOfLanguage, 0) == 0) {
        entry.ToDownload = true;
        list.push_back(entry);
      }
      // Reached by fonts of other languages too, which thus never get to the general download
      // case. Fonts already on the device were listed earlier, whatever their language.
      continue;
    }
    entry.ToDownload = true;
    list.push_back(entry);
  }
  size_t downloads = 0;
  for (const BundleDownloadInfo& entry : list) downloads += entry.ToDownload ? 1 : 0;
  LoggerUtil::Log(LoggerTags::AssetBundles,
                  "Initial bundles: {0} on the device, {1} to download ({2} bytes)",
                  static_cast<int32_t>(list.size() - downloads), static_cast<int32_t>(downloads),
                  static_cast<int64_t>(DownloadSize(list)));
  _bundlesToDownloadPromise.Finally(DelayedRecycle);
  _bundlesToDownloadPromise.Fulfill(list);
  return _bundlesToDownloadPromise;
}

std::shared_ptr<LoadedBundlePromise> UC_LoadInitialAssetBundles::Load(
    const std::vector<BundleDownloadInfo>& list) {
  _initialContentPromise = std::make_shared<MultiPromise<std::shared_ptr<const LoadedBundle>>>();
  _initialContentPromise->SetProgressCompositionType(EProgressComposition::SUM);
  std::vector<MultiPromise<std::shared_ptr<const LoadedBundle>>::Child> loads;
  for (const BundleDownloadInfo& entry : list) {
    loads.push_back(ObjectPool::Get<R_AssetBundle>()->LoadAssetBundle(entry, false));
  }
  auto result = _initialContentPromise;
  auto self = Self<UC_LoadInitialAssetBundles>();
  result->Finally([self] { self->DelayedRecycle(); });
  result->RegisterPromises(nullptr, loads);
  // With an empty list there is no child to settle the promise, so it is fulfilled here with a
  // null bundle; callers must not count on a bundle in the result.
  if (loads.empty()) result->Fulfill(nullptr);
  return result;
}

// Local entries add nothing. For example, a listed download of 3000000 bytes, an unlisted download
// and a local bundle give 3000000 + 10485760 + 0 = 13485760.
int64_t UC_LoadInitialAssetBundles::DownloadSize(const std::vector<BundleDownloadInfo>& list) {
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>();
  int64_t total = 0;
  for (const BundleDownloadInfo& entry : list) {
    if (!entry.ToDownload) continue;
    int64_t size = 0;
    total += cache->TryGetBundleSize(entry.Name, size) ? size : R_AssetBundle::defaultBundleSize;
  }
  return total;
}

// The first promise is a member handed out by reference, so its result must be read before this
// runs. The second is only released, and a caller's shared pointer to it stays valid.
void UC_LoadInitialAssetBundles::OnRecycled() {
  _bundlesToDownloadPromise.Reset();
  _initialContentPromise.reset();
}

}  // namespace zq
