/*
 * Splits hashed bundle names into a plain name and a hash, and keeps maps that translate between
 * them. The caller that first asks for the manifest promise starts the load; when it succeeds,
 * RegisterAllBundles rebuilds the three name maps, which the lookups then read. Bundle promises
 * are keyed by the name the caller passes, and sizes come from a separate text that is parsed here
 * and written to preferences. The asset version must be set before the size file is read or
 * stored, because it is part of the preferences key.
 */
#include "backend/assets/ds_cache_asset_bundle.h"

#include <charconv>
#include <cmath>

#include "frame/logging/logger_util.h"
#include "platform/engine/bundles/bundle_cache.h"
#include "platform/engine/bundles/hash128.h"
#include "platform/engine/prefs/preferences.h"

namespace zq {
namespace {

// Sizes beyond this are not byte counts of a bundle (and lose precision as floats).
constexpr double kMaxBundleBytes = 9007199254740992.0;  // 2^53

ZqError Refusal(std::string details) {
  return ZqError(ZqErrorCode::Unknown, std::move(details), Server::EErrorCodes::UNKNOWN);
}

}  // namespace

// The registration handler is attached before the promise is handed out, so a caller that starts
// the load cannot settle it ahead of that. The handler captures a raw this, which is why it tests
// the token before touching the maps.
bool DS_Cache_AssetBundle::TryGetManifestPromise(std::shared_ptr<ManifestPromise>& promise) {
  if (manifestPromise) {
    promise = manifestPromise;
    return true;
  }
  manifestPromise = std::make_shared<ManifestPromise>();
  // The load may outlive this cache (a restart drops it): the token tells.
  std::weak_ptr<char> alive = alive_;
  manifestPromise->OnSuccess(
      [this, alive](const std::shared_ptr<const engine::AssetBundleManifest>& manifest) {
        if (!alive.expired() && manifest) RegisterAllBundles(*manifest);
      });
  promise = manifestPromise;
  return false;
}

// The maps are emptied first, since names left from an earlier manifest would be refused as
// duplicates. A refused entry is logged and the loop goes on with the rest.
void DS_Cache_AssetBundle::RegisterAllBundles(const engine::AssetBundleManifest& manifest) {
  ClearBundleNameCaches();
  for (const std::string& hashedName : manifest.GetAllAssetBundles()) {
    ZqError result = RegisterBundleName(hashedName);
    if (!result.IsSuccess()) LoggerUtil::LogError(LoggerTags::AssetBundles, result.ToString());
  }
}

void DS_Cache_AssetBundle::ClearBundleNameCaches() {
  bundleHashes.clear();
  bundleHashedNames.clear();
  bundleNotHashedNames.clear();
}

// All checks come before the first write, so the three maps gain an entry together or not at all.
// An empty name can only come from an empty hashedName, because the split otherwise leaves at
// least one character in it.
ZqError DS_Cache_AssetBundle::RegisterBundleName(const std::string& hashedName) {
  std::string name;
  std::string hash;
  DehashBundleName(hashedName, name, hash);
  if (name.empty()) return Refusal("Bundle name is invalid (NullOrEmpty)!");
  if (hash.empty()) return Refusal("Hash is invalid (NullOrEmpty)!");
  // The hashed name becomes a file name and a cache key.
  if (!engine::BundleCache::IsUsableName(hashedName) ||
      hashedName.find("..") != std::string::npos) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "../b".
    return Refusal("Bundle name is not a plain file name :: " + hashedName);
  }
  if (!engine::Hash128::Parse(hash)) return Refusal("Hash is not a 128-bit hash :: " + hashedName);
  // Two entries that differ only in their hash share one plain name; the first one registered
  // stays.
  if (bundleHashes.contains(name)) {
    return Refusal("Bundle was already added to hash dictionary :: " + name);
  }
  bundleHashes[name] = hash;
  bundleHashedNames[name] = hashedName;
  bundleNotHashedNames[hashedName] = name;
  return ZqError::Success;
}

// Splits at the last underscore, so plain names may contain underscores: "ui_main_ab12" gives
// "ui_main" and "ab12". With no underscore, or only a leading one, the whole text becomes the name
// and the hash is empty, which RegisterBundleName refuses.
void DS_Cache_AssetBundle::DehashBundleName(const std::string& hashedName, std::string& name,
                                            std::string& hash) {
  const size_t i = hashedName.rfind('_');
  if (i == std::string::npos || i == 0) {
    name = hashedName;
    hash.clear();
    return;
  }
  name = hashedName.substr(0, i);
  hash = hashedName.substr(i + 1);
}

// On a miss the output keeps its old value and an error is logged; the two lookups below do the
// same.
bool DS_Cache_AssetBundle::TryGetBundleHash(const std::string& name, std::string& hash) const {
  auto it = bundleHashes.find(name);
  if (it != bundleHashes.end()) {
    hash = it->second;
    return true;
  }
  LoggerUtil::LogError(LoggerTags::AssetBundles,
                       "TryGetBundleHash :: Could not Get Hash for Name :: " + name);
  return false;
}

bool DS_Cache_AssetBundle::TryGetBundleName(const std::string& hashedName,
                                            std::string& name) const {
  auto it = bundleNotHashedNames.find(hashedName);
  if (it != bundleNotHashedNames.end()) {
    name = it->second;
    return true;
  }
  LoggerUtil::LogError(LoggerTags::AssetBundles,
                       "TryGetBundleName :: Could not Get Name for HashedName:: " + hashedName);
  return false;
}

bool DS_Cache_AssetBundle::TryGetBundleHashedName(const std::string& name,
                                                  std::string& hashedName) const {
  auto it = bundleHashedNames.find(name);
  if (it != bundleHashedNames.end()) {
    hashedName = it->second;
    return true;
  }
  LoggerUtil::LogError(LoggerTags::AssetBundles,
                       "TryGetBundleHashedName :: Could not Get HashedName for Name:: " + name);
  return false;
}

// The pending promise is stored before any load begins, so a second request made meanwhile shares
// it. On false the caller must start the load and settle the promise.
bool DS_Cache_AssetBundle::TryGetAssetBundlePromise(const std::string& name,
                                                    std::shared_ptr<LoadedBundlePromise>& promise) {
  auto it = bundles.find(name);
  if (it != bundles.end()) {
    promise = it->second;
    return true;
  }
  promise = std::make_shared<LoadedBundlePromise>();
  bundles.emplace(name, promise);
  return false;
}

// Replaces the size table from lines of hashed name, bar and size: "ui_main_ab12|2048" is stored
// as "ui_main" with 2048 bytes.
void DS_Cache_AssetBundle::RegisterBundleSizes(const std::string& text) {
  assetBundleSizes.clear();
  size_t start = 0;
  // The element after the last line feed is never read.
  for (size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    const std::string line = text.substr(start, end - start);
    const size_t bar = line.find('|');
    double size = -1;
    if (bar != std::string::npos) {
      const char* first = line.data() + bar + 1;
      const char* last = line.data() + line.size();
      auto [ptr, ec] = std::from_chars(first, last, size);
      // The number must fill the rest of the line, so a trailing space or carriage return makes it
      // unreadable.
      if (ec != std::errc() || ptr != last) size = -1;
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected too. A
    // line without a bar still has size -1 and stops here, before bar is used as a length.
    if (!(size >= 0 && size <= kMaxBundleBytes)) {
      LoggerUtil::LogError(LoggerTags::AssetBundles, "Bundle size line is unreadable :: " + line);
      continue;
    }
    std::string name;
    std::string hash;
    DehashBundleName(line.substr(0, bar), name, hash);
    if (!assetBundleSizes.emplace(name, static_cast<int64_t>(size)).second) {
      LoggerUtil::LogError(LoggerTags::AssetBundles, "Bundle size listed twice :: " + name);
    }
  }
  engine::Preferences& prefs = engine::Preferences::Instance();
  // The text is stored whole, skipped lines included, so a later read parses the same input again.
  prefs.SetString(SizeFileKey(), text);
  prefs.Save();
  bundleSizesInitialized_ = true;
}

// An empty stored text counts as no file.
bool DS_Cache_AssetBundle::TryGetBundleSizeFile(std::string& text) const {
  text = engine::Preferences::Instance().GetString(SizeFileKey());
  return !text.empty();
}

// A miss sets bytes to 0 without logging. A listed size of 0 also gives 0, so only the return
// value tells them apart.
bool DS_Cache_AssetBundle::TryGetBundleSize(const std::string& name, int64_t& bytes) const {
  auto it = assetBundleSizes.find(name);
  bytes = it != assetBundleSizes.end() ? it->second : 0;
  return it != assetBundleSizes.end();
}

void DS_Cache_AssetBundle::Clear() {
  ClearAssetBundles();
  ClearBundleNameCaches();
}

}  // namespace zq
