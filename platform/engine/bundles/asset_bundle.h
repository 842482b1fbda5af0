// engine::AssetBundle: a bundle of named assets, opened from the bytes of a zip archive.
//
// Each file of the archive is one asset; its name is the file name without its last extension
// ("LocalizatedTexts.json" is the asset "LocalizatedTexts"), and the extension says which asset
// types can be read from it (BundleAssetReader below): ".json" and ".txt" are text assets (the
// configuration assets and the localization tables), ".prefab" templates, ".manifest" the
// bundle manifest. An asset is read on first load and kept by the bundle, so every load of it
// hands out the same object.
//
//   auto opened = engine::AssetBundle::LoadFromMemory("ui_3f2a...", std::move(bytes));
//   if (!opened) { report(opened.error); return; }
//   auto popup = opened.bundle->LoadAsset<engine::Template>("ErrorPopup");   // null: none
//   opened.bundle->LoadAssetAsync<engine::TextAsset>("Config")->OnCompleted(use);
//
// Opening checks the whole archive (a truncated or damaged one, or an entry that does not
// decompress, is refused with a reason) and holds the files in memory. Bytes already proven
// intact (OpenCheck::kProven: the cache's content hash says they are the bytes of a bundle that
// opened whole before) are opened with the archive's directory checked only; each entry is then
// inflated and CRC-checked on its first read and kept, and an entry that fails there reads as
// missing, with an engine error naming it. Only one bundle of a
// name is loaded at a time: opening a name that is loaded fails, as loading a bundle twice is a
// fault of the caller. A bundle stays loaded until Unload or until its last holder lets it go.
// Unload(true) also marks every asset read from it as unloaded (Asset::Unloaded).
//
// Asynchronous loads complete on the frame loop (the routine scheduler's next tick), never
// inside the call; without a scheduler they complete at once. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/bundles/asset_bundle_manifest.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"

namespace engine {

// How an asset type is read from a bundle's file. Specialise for further types.
template <class T>
struct BundleAssetReader;

template <>
struct BundleAssetReader<TextAsset> {
  static bool Accepts(std::string_view extension) {
    return extension == "json" || extension == "txt";
  }
  static std::shared_ptr<TextAsset> Read(const std::string& name, const std::string& bytes,
                                         std::string*) {
    return std::make_shared<TextAsset>(name, bytes);
  }
};

template <>
struct BundleAssetReader<Template> {
  static bool Accepts(std::string_view extension) { return extension == "prefab"; }
  static std::shared_ptr<Template> Read(const std::string& name, const std::string& bytes,
                                        std::string* error) {
    TemplateParse parsed = Template::Parse(bytes, name);
    if (!parsed && error) *error = parsed.error;
    return parsed.value;
  }
};

template <>
struct BundleAssetReader<AssetBundleManifest> {
  static bool Accepts(std::string_view extension) { return extension == "manifest"; }
  static std::shared_ptr<AssetBundleManifest> Read(const std::string& name,
                                                   const std::string& bytes, std::string* error) {
    return AssetBundleManifest::Parse(name, bytes, error);
  }
};

// The pending result of LoadAssetAsync.
template <class T>
class AssetBundleRequest {
 public:
  using Completed = std::function<void(const AssetBundleRequest&)>;

  bool IsDone() const { return done_; }
  // The asset, or null when the bundle has none of that name and type; valid once done.
  const std::shared_ptr<T>& Asset() const { return asset_; }
  // Runs once when the load completes (at once when it has).
  void OnCompleted(Completed handler) {
    if (!handler) return;
    if (done_) {
      handler(*this);
    } else {
      handlers_.push_back(std::move(handler));
    }
  }
  void Complete(std::shared_ptr<T> asset) {
    if (done_) return;
    done_ = true;
    asset_ = std::move(asset);
    std::vector<Completed> handlers;
    handlers.swap(handlers_);
    for (Completed& handler : handlers) handler(*this);
  }

 private:
  bool done_ = false;
  std::shared_ptr<T> asset_;
  std::vector<Completed> handlers_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  struct OpenResult {
    std::shared_ptr<AssetBundle> bundle;
    std::string error;  // empty on success
    explicit operator bool() const { return bundle != nullptr; }
  };

  // How much of the archive is checked at the open.
  enum class OpenCheck {
    kEveryEntry,  // every entry inflated and CRC-checked now
    kProven,      // the directory now, each entry on its first read
  };

  static OpenResult LoadFromMemory(std::string name, std::string bytes,
                                   OpenCheck check = OpenCheck::kEveryEntry);

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& Name() const { return name_; }
  // Asset names in archive order.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view assetName) const;

  // The asset of that name readable as T, or null (also once unloaded). A file that fails to
  // read as T reports the reason as an engine error and gives null.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view assetName) const {
    const File* file = Find(assetName);
    if (file == nullptr || !BundleAssetReader<T>::Accepts(file->extension)) return nullptr;
    return Read<T>(*file);
  }
  // Every asset readable as T, in archive order.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() const {
    std::vector<std::shared_ptr<T>> assets;
    for (const File& file : files_) {
      if (!BundleAssetReader<T>::Accepts(file.extension)) continue;
      if (auto asset = Read<T>(file)) assets.push_back(std::move(asset));
    }
    return assets;
  }
  template <class T>
  std::shared_ptr<AssetBundleRequest<T>> LoadAssetAsync(std::string assetName) const {
    auto request = std::make_shared<AssetBundleRequest<T>>();
    std::weak_ptr<const AssetBundle> weak = weak_from_this();
    RunOnNextFrame([weak, request, name = std::move(assetName)] {
      auto self = weak.lock();
      request->Complete(self ? self->template LoadAsset<T>(name) : nullptr);
    });
    return request;
  }

  // Unloads the bundle: no further loads; with unloadAllLoadedObjects every asset read from
  // it is marked unloaded and dropped. The name is free for another bundle afterwards.
  void Unload(bool unloadAllLoadedObjects);
  bool IsUnloaded() const { return unloaded_; }

  // Names of the bundles loaded now, sorted.
  static std::vector<std::string> LoadedBundleNames();
  static bool IsLoaded(std::string_view name);
  static void UnloadAllAssetBundles(bool unloadAllObjects);

 private:
  struct File {
    std::string assetName;
    std::string extension;
    uint64_t index = 0;  // in the archive
    uint64_t size = 0;
    // Filled at the open, or on the first read of a bundle opened with OpenCheck::kProven.
    mutable std::string bytes;
    mutable bool inflated = false;
    mutable bool unreadable = false;
  };
  struct Archive;

  AssetBundle(std::string name, std::vector<File> files, std::unique_ptr<Archive> archive);

  // The file's bytes, inflated now when they were left for the first read; null (and an engine
  // error, once) when the entry does not inflate.
  const std::string* Bytes(const File& file) const;

  const File* Find(std::string_view assetName) const;
  template <class T>
  std::shared_ptr<T> Read(const File& file) const {
    if (unloaded_) return nullptr;
    const auto key = std::make_pair(file.assetName, std::type_index(typeid(T)));
    if (auto it = loaded_.find(key); it != loaded_.end()) {
      return std::static_pointer_cast<T>(it->second);
    }
    const std::string* bytes = Bytes(file);
    if (bytes == nullptr) return nullptr;
    std::string error;
    std::shared_ptr<T> asset = BundleAssetReader<T>::Read(file.assetName, *bytes, &error);
    if (!asset) {
      ReportReadError(file.assetName, error);
      return nullptr;
    }
    loaded_.emplace(key, asset);
    return asset;
  }
  void ReportReadError(const std::string& assetName, const std::string& error) const;
  static void RunOnNextFrame(std::function<void()> fn);
  void Release();

  std::string name_;
  std::vector<File> files_;
  // The archive kept open for the entries left for their first read; null once all are read.
  mutable std::unique_ptr<Archive> archive_;
  bool unloaded_ = false;
  mutable std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> loaded_;
};

}  // namespace engine
