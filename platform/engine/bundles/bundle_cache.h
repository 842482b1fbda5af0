// engine::BundleCache: the engine's cache of downloaded bundle files, keyed by bundle name and
// version hash, in a folder under the data folder ("BundleCache").
//
// Each entry is <folder>/<name>/<version> with a checksum file beside it (<version>.sum, the
// content hash of the bytes written). Load and IsVersionCached recompute the checksum: an entry
// that was changed or damaged on disk since it was stored is removed (an engine error line) and
// counts as absent, so it is downloaded again. Storing a version of a name removes the older
// versions of that name. Writes go to a temporary file renamed into place, so a killed process
// leaves either the old entry or the new one.
//
// A name is used as a folder name only when it is one plain path part (no separator, not "."
// or "..", not empty); any other name is never cached. A cache without a folder keeps nothing.
//
//   engine::BundleCache cache = engine::BundleCache::Default();
//   if (auto bytes = cache.Load("ui_3f2a...", version)) ...
//   cache.Store("ui_3f2a...", version, downloaded);
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/bundles/hash128.h"

namespace engine {

class BundleCache {
 public:
  static constexpr std::string_view kFolderName = "BundleCache";

  // No folder: keeps nothing.
  BundleCache() = default;
  explicit BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // The cache in the application's data folder; one that keeps nothing without a data folder.
  static BundleCache Default();

  static bool IsUsableName(std::string_view name);

  bool Enabled() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }

  bool IsVersionCached(std::string_view name, const Hash128& version) const;
  // The stored bytes when present and intact; `contentHash`, when given, receives their content
  // hash (the one the check computed).
  std::optional<std::string> Load(std::string_view name, const Hash128& version,
                                  Hash128* contentHash = nullptr) const;
  // False (and an engine error line) when it could not be written.
  bool Store(std::string_view name, const Hash128& version, std::string_view bytes) const;
  bool Remove(std::string_view name, const Hash128& version) const;
  // Removes every entry.
  bool ClearCache() const;

 private:
  std::filesystem::path EntryPath(std::string_view name, const Hash128& version) const;

  std::filesystem::path folder_;
};

}  // namespace engine
