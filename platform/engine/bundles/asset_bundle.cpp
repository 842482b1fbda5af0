/*
 * Opens zip archives held in memory as bundles of named assets and keeps a process-wide table of
 * the loaded ones by name. An open either inflates the entries at once and closes the archive, or
 * keeps the archive so that Bytes can inflate each entry on its first read. The table holds weak
 * pointers, so callers own the bundles; Unload and the destructor both take the name out of it.
 * The typed loads in the header look a file up with Find and then take its contents from Bytes.
 */
#include "platform/engine/bundles/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/engine/bundles/asset_load_watcher.h"
#include "platform/engine/diagnostics.h"
#include "platform/routines/scheduler.h"

namespace engine {
namespace {

// Refuses archives that would unpack to more than this (a damaged or hostile size field).
constexpr uint64_t kMaxUnpackedBytes = 256ull * 1024 * 1024;

// A function-local static, so the table exists from its first use. The transparent comparator lets
// a string_view be looked up without building a string.
std::map<std::string, std::weak_ptr<AssetBundle>, std::less<>>& Registry() {
  static std::map<std::string, std::weak_ptr<AssetBundle>, std::less<>> registry;
  return registry;
}

std::string ZipErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text != nullptr ? text : "unknown zip error";
}

// Reads one entry fully; false with the reason when it does not decompress to its size.
bool ReadEntry(zip_t* archive, zip_uint64_t index, uint64_t size, std::string& out,
               std::string& error) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (file == nullptr) {
    error = zip_strerror(archive);
    return false;
  }
  // The buffer gets the directory's stated size up front, so a shorter result shows as a wrong
  // count. An empty entry skips the first read but still goes through the one-byte read below,
  // which must return 0 for the end; 1 means extra data and -1 an error.
  out.resize(static_cast<size_t>(size));
  zip_int64_t got = size > 0 ? zip_fread(file, out.data(), size) : 0;
  char extra = 0;
  // Reading past the end runs the CRC check of the entry.
  const zip_int64_t more = got == static_cast<zip_int64_t>(size) ? zip_fread(file, &extra, 1) : 0;
  const bool ok = got == static_cast<zip_int64_t>(size) && more == 0;
  if (!ok) {
    zip_error_t* e = zip_file_get_error(file);
    error = e != nullptr && zip_error_code_zip(e) != ZIP_ER_OK ? ZipErrorText(e)
                                                               : std::string("truncated entry");
  }
  zip_fclose(file);
  return ok;
}

}  // namespace

// The archive of a bundle whose entries are inflated on their first read: its bytes and libzip's
// handle over them.
struct AssetBundle::Archive {
  // The zip handle reads straight from this buffer without owning it. The destructor body discards
  // the handle before the members go, so the buffer outlives it.
  std::string bytes;
  zip_t* zip = nullptr;
  size_t left = 0;  // entries not yet inflated

  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive() {
    if (zip != nullptr) zip_discard(zip);  // frees its source too
  }
};

AssetBundle::AssetBundle(std::string name, std::vector<File> files,
                         std::unique_ptr<Archive> archive)
    : name_(std::move(name)), files_(std::move(files)), archive_(std::move(archive)) {}

AssetBundle::~AssetBundle() {
  auto& registry = Registry();
  // By now the weak pointer to this bundle has expired. A live entry under the same name belongs
  // to a bundle opened after this one was unloaded and must stay.
  auto it = registry.find(name_);
  if (it != registry.end() && it->second.expired()) registry.erase(it);
}

AssetBundle::OpenResult AssetBundle::LoadFromMemory(std::string name, std::string bytes,
                                                    OpenCheck check) {
  OpenResult result;
  auto fail = [&](std::string why) {
    result.error = "AssetBundle " + name + ": " + why;
    return result;
  };
  if (name.empty()) return fail("no bundle name");
  auto& registry = Registry();
  if (IsLoaded(name)) return fail("already loaded");
  if (bytes.empty()) return fail("empty archive");

  // Proven bytes stay with the bundle for the reads to come; others are only read here.
  auto archive = std::make_unique<Archive>();
  const bool lazy = check == OpenCheck::kProven;
  // The move has to come before the source is created, since the source keeps the address of the
  // data. Archive sits on the heap, so handing its unique_ptr to the bundle later leaves that
  // address unchanged.
  if (lazy) archive->bytes = std::move(bytes);
  const std::string& data = lazy ? archive->bytes : bytes;

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
  if (source == nullptr) {
    std::string why = ZipErrorText(&error);
    zip_error_fini(&error);
    return fail(why);
  }
  // Proven bytes passed the consistency check of the local headers against the directory when
  // they were first opened; the directory itself is always read and checked.
  archive->zip =
      zip_open_from_source(source, lazy ? ZIP_RDONLY : ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive->zip == nullptr) {
    std::string why = ZipErrorText(&error);
    // A failed open leaves the source with the caller. After a successful one the archive handle
    // owns it, and freeing it here would free it twice.
    zip_source_free(source);
    zip_error_fini(&error);
    return fail("not a readable archive (" + why + ")");
  }
  zip_error_fini(&error);
  zip_t* zip = archive->zip;

  std::vector<File> files;
  std::set<std::string, std::less<>> names;
  uint64_t unpacked = 0;
  std::string why;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count && why.empty(); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || stat.name == nullptr ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
      why = "unreadable entry " + std::to_string(i);
      break;
    }
    std::string path = stat.name;
    if (!path.empty() && path.back() == '/') continue;  // a folder
    unpacked += stat.size;
    if (unpacked > kMaxUnpackedBytes) {
      why = "unpacks to more than " + std::to_string(kMaxUnpackedBytes) + " bytes";
      break;
    }
    // Folders are dropped and only the last dot splits: "ui/Texts.en.json" gives the asset
    // "Texts.en" with extension "json", "README" gives an empty extension, and ".json" is refused
    // below because no name is left.
    const size_t slash = path.find_last_of('/');
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = fileName.find_last_of('.');
    File file;
    file.assetName = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    file.extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    // Skipped folder entries make this differ from the position in the files vector, so reads must
    // use the archive's own index.
    file.index = static_cast<uint64_t>(i);
    file.size = stat.size;
    if (file.assetName.empty()) {
      why = "entry without a name: " + path;
      break;
    }
    // Neither folder nor extension tells assets apart: "a/Config.json" and "b/Config.txt" collide
    // and the open fails.
    if (!names.insert(file.assetName).second) {
      why = "two assets named " + file.assetName;
      break;
    }
    if (!lazy) {
      std::string entryError;
      if (!ReadEntry(zip, file.index, file.size, file.bytes, entryError)) {
        why = "entry " + path + ": " + entryError;
        break;
      }
      file.inflated = true;
    }
    files.push_back(std::move(file));
  }
  if (!why.empty()) return fail(why);
  // An archive without files is closed now too, because no read would ever bring its count down to
  // zero.
  if (lazy && !files.empty()) {
    archive->left = files.size();
  } else {
    archive.reset();
  }

  // The constructor is private, so make_shared cannot reach it. Ownership by a shared_ptr is also
  // what makes weak_from_this work in LoadAssetAsync.
  result.bundle =
      std::shared_ptr<AssetBundle>(new AssetBundle(name, std::move(files), std::move(archive)));
  registry[name] = result.bundle;
  return result;
}

// A file passes the two early returns only once, as it ends up either inflated or unreadable. The
// count of entries left therefore drops once per file, for failures too: with three files it goes
// 3, 2, 1, 0 and the archive closes. The returned pointer stays good while the bundle lives, since
// files_ is not changed after construction.
const std::string* AssetBundle::Bytes(const File& file) const {
  if (file.inflated) return &file.bytes;
  if (file.unreadable || archive_ == nullptr) return nullptr;
  std::string error;
  if (!ReadEntry(archive_->zip, file.index, file.size, file.bytes, error)) {
    file.bytes.clear();
    file.bytes.shrink_to_fit();
    file.unreadable = true;
    ReportEngineError("AssetBundle " + name_ + ": entry of asset " + file.assetName +
                      " is damaged: " + error);
  } else {
    file.inflated = true;
  }
  // Every entry has been tried: the archive's bytes are of no further use.
  if (--archive_->left == 0) archive_.reset();
  return file.inflated ? &file.bytes : nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const File& file : files_) names.push_back(file.assetName);
  return names;
}

// Looks at names only: it bypasses the test watcher, and true does not promise that a load will
// succeed, as the type may not fit, the entry may be damaged or the bundle may be unloaded.
bool AssetBundle::Contains(std::string_view assetName) const {
  return std::any_of(files_.begin(), files_.end(),
                     [&](const File& file) { return file.assetName == assetName; });
}

namespace {
AssetLoadWatcher& LoadWatcher() {
  static AssetLoadWatcher watcher;
  return watcher;
}
}  // namespace

void SetAssetLoadWatcherForTesting(AssetLoadWatcher watcher) {
  LoadWatcher() = std::move(watcher);
}

// Every load of one asset by name comes through here (the test watcher sees it first).
const AssetBundle::File* AssetBundle::Find(std::string_view assetName) const {
  // A watcher that returns false makes the asset look missing, so LoadAsset gives null without an
  // engine error. An empty watcher lets the lookup proceed.
  if (const AssetLoadWatcher& watcher = LoadWatcher(); watcher && !watcher(name_, assetName)) {
    return nullptr;
  }
  for (const File& file : files_) {
    if (file.assetName == assetName) return &file;
  }
  return nullptr;
}

void AssetBundle::ReportReadError(const std::string& assetName, const std::string& error) const {
  ReportEngineError("AssetBundle " + name_ + ": asset " + assetName + " unreadable: " + error);
}

// Without a scheduler the function runs inside this call, so LoadAssetAsync returns a request that
// is already done and OnCompleted then runs its handler at once.
void AssetBundle::RunOnNextFrame(std::function<void()> fn) {
  if (routines::Scheduler* scheduler = routines::Scheduler::Current()) {
    scheduler->DelayedCall(0.0f, std::move(fn), /*realtime=*/true);
  } else {
    fn();
  }
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // Only the first call has an effect: Unload(true) after Unload(false) marks no assets.
  if (unloaded_) return;
  unloaded_ = true;
  archive_.reset();
  if (unloadAllLoadedObjects) {
    for (auto& [key, asset] : loaded_) asset->MarkUnloaded();
    loaded_.clear();
  }
  Release();
}

void AssetBundle::Release() {
  auto& registry = Registry();
  auto it = registry.find(name_);
  if (it == registry.end()) return;
  auto holder = it->second.lock();
  // Erases the entry if it is dead or this bundle's own, never one that another live bundle holds.
  if (!holder || holder.get() == this) registry.erase(it);
}

std::vector<std::string> AssetBundle::LoadedBundleNames() {
  std::vector<std::string> names;
  for (const auto& [name, weak] : Registry()) {
    auto bundle = weak.lock();
    if (bundle && !bundle->IsUnloaded()) names.push_back(name);
  }
  return names;
}

bool AssetBundle::IsLoaded(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it == registry.end()) return false;
  auto bundle = it->second.lock();
  return bundle && !bundle->IsUnloaded();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Strong references are gathered first because Unload erases from the registry, which would
  // invalidate the iterator of a loop running over it.
  std::vector<std::shared_ptr<AssetBundle>> bundles;
  for (const auto& [name, weak] : Registry()) {
    if (auto bundle = weak.lock()) bundles.push_back(std::move(bundle));
  }
  for (const auto& bundle : bundles) bundle->Unload(unloadAllObjects);
  Registry().clear();
}

}  // namespace engine
