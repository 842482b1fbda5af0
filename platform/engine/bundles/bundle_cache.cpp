/*
 * Keeps bundle bytes on disk as pairs of files, the entry and its checksum, and hands them out
 * only while the two agree. Store writes the pair, Load reads and compares it, and a pair that
 * fails is deleted so that the next lookup is a plain miss. The object holds nothing but the
 * folder path, so copies made with the same folder share the same entries. Methods that touch an
 * entry first check that the cache has a folder and that the name is usable.
 */
#include "platform/engine/bundles/bundle_cache.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/device/application.h"
#include "platform/engine/diagnostics.h"

namespace engine {
namespace {

// The bundles of this game are small; anything larger on disk is not one of ours.
constexpr uintmax_t kMaxEntryBytes = 512ull * 1024 * 1024;

// Reads a whole file, or gives nothing when it cannot be sized or opened, comes up short or
// exceeds the cap. An empty file gives an empty string, which is not a failure.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxEntryBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read into a string of the file's size at once: a bundle is megabytes, and a stream that
  // grows as it reads copies it several times over.
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  // A file that grew since its size was taken is not the one that was sized: read the rest.
  char more = 0;
  // The byte that proved the file longer is already taken from the stream, so it is put in front
  // of the rest. The cap is then tested again, as the first test saw only the old size.
  if (in.get(more)) {
    std::ostringstream rest;
    rest << more << in.rdbuf();
    bytes += rest.str();
    if (bytes.size() > kMaxEntryBytes) return std::nullopt;
  }
  return bytes;
}

// The temporary file is in the same folder as the target, so the rename stays within one file
// system.
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The inner scope closes the file before it is renamed, and the flush brings out write errors
    // while the stream can still be tested.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

// Appends to the file name itself: an entry `a/1f` has its checksum in `a/1f.sum`.
std::filesystem::path SumPath(const std::filesystem::path& entry) {
  std::filesystem::path sum = entry;
  sum += ".sum";
  return sum;
}

}  // namespace

BundleCache BundleCache::Default() {
  const std::filesystem::path& data = Application::PersistentDataPath();
  // Without this test an empty data path would give a relative folder, created in whatever
  // directory the process runs in.
  if (data.empty()) return BundleCache();
  return BundleCache(data / kFolderName);
}

// The name becomes one folder directly under the cache folder, so it must not be able to point
// elsewhere. A zero byte is refused because system calls would end the path there.
bool BundleCache::IsUsableName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::filesystem::path BundleCache::EntryPath(std::string_view name, const Hash128& version) const {
  return folder_ / std::string(name) / version.ToString();
}

// Costs a full read and hash of the entry, and deletes it if damaged, so this is no cheap lookup.
bool BundleCache::IsVersionCached(std::string_view name, const Hash128& version) const {
  return Load(name, version).has_value();
}

std::optional<std::string> BundleCache::Load(std::string_view name, const Hash128& version,
                                             Hash128* contentHash) const {
  if (!Enabled() || !IsUsableName(name)) return std::nullopt;
  const std::filesystem::path entry = EntryPath(name, version);
  std::error_code ec;
  // An ordinary miss leaves here quietly; below this point, failure means damage and is reported.
  if (!std::filesystem::exists(entry, ec)) return std::nullopt;
  std::optional<std::string> bytes = ReadFile(entry);
  std::optional<std::string> sum = ReadFile(SumPath(entry));
  if (bytes && sum) {
    const Hash128 hash = Hash128::Compute(*bytes);
    // The checksum is compared with the bytes, not with the version, which may be a hand-written
    // number such as 1. Callers that need the content to match the version compare `contentHash`
    // themselves.
    if (*sum == hash.ToString()) {
      if (contentHash != nullptr) *contentHash = hash;
      return bytes;
    }
  }
  ReportEngineError("BundleCache: the cached " + std::string(name) + " (" + version.ToString() +
                    ") is damaged and was removed");
  Remove(name, version);
  return std::nullopt;
}

bool BundleCache::Store(std::string_view name, const Hash128& version,
                        std::string_view bytes) const {
  if (!Enabled() || !IsUsableName(name)) return false;
  const std::filesystem::path folder = folder_ / std::string(name);
  std::error_code ec;
  // Older versions of this bundle are of no further use.
  if (std::filesystem::is_directory(folder, ec)) {
    for (const auto& old : std::filesystem::directory_iterator(folder, ec)) {
      std::filesystem::remove(old.path(), ec);
    }
  }
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path entry = EntryPath(name, version);
  // The checksum goes last: an entry without one is never taken as intact.
  std::filesystem::remove(SumPath(entry), ec);
  if (!WriteAtomically(entry, bytes) ||
      !WriteAtomically(SumPath(entry), Hash128::Compute(bytes).ToString())) {
    ReportEngineError("BundleCache: could not store " + std::string(name) + " in " +
                      folder.string());
    // Clears whichever half was written, so no lone file stays behind.
    Remove(name, version);
    return false;
  }
  return true;
}

// The result speaks for the entry file alone: false also when it was absent. The checksum is
// removed either way.
bool BundleCache::Remove(std::string_view name, const Hash128& version) const {
  if (!Enabled() || !IsUsableName(name)) return false;
  const std::filesystem::path entry = EntryPath(name, version);
  std::error_code ec;
  const bool removed = std::filesystem::remove(entry, ec);
  std::filesystem::remove(SumPath(entry), ec);
  return removed;
}

bool BundleCache::ClearCache() const {
  if (!Enabled()) return false;
  std::error_code ec;
  // The folder itself goes too, and Store creates it again when needed. A folder that does not
  // exist counts as cleared.
  std::filesystem::remove_all(folder_, ec);
  return !ec;
}

}  // namespace engine
