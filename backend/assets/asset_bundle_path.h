// Value types that name a bundle and an asset in presenter parameters and libraries:
// AssetBundleName (a plain bundle name), AssetPrebafName (an asset's name in its bundle),
// AssetBundlePath (both), SerializedAssetBundlePath (a path with the editor picker's indexes,
// which are not read at run time). A null name converts to and from a null (absent) text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zq {

class AssetBundleName {
 public:
  explicit AssetBundleName(std::string path) : _path(std::move(path)) {}
  const std::string& Path() const { return _path; }
  static std::shared_ptr<AssetBundleName> From(const std::optional<std::string>& text) {
    return text ? std::make_shared<AssetBundleName>(*text) : nullptr;
  }
  static std::optional<std::string> ToText(const std::shared_ptr<AssetBundleName>& name) {
    return name ? std::optional<std::string>(name->Path()) : std::nullopt;
  }

 private:
  std::string _path;
};

class AssetPrebafName {
 public:
  explicit AssetPrebafName(std::string path) : _path(std::move(path)) {}
  const std::string& Path() const { return _path; }
  static std::shared_ptr<AssetPrebafName> From(const std::optional<std::string>& text) {
    return text ? std::make_shared<AssetPrebafName>(*text) : nullptr;
  }
  static std::optional<std::string> ToText(const std::shared_ptr<AssetPrebafName>& name) {
    return name ? std::optional<std::string>(name->Path()) : std::nullopt;
  }

 private:
  std::string _path;
};

class AssetBundlePath {
 public:
  AssetBundlePath(std::shared_ptr<zq::AssetBundleName> bundle,
                  std::shared_ptr<AssetPrebafName> asset)
      : _assetBundleName(std::move(bundle)), _assetPrefabName(std::move(asset)) {}
  const std::shared_ptr<zq::AssetBundleName>& AssetBundleName() const { return _assetBundleName; }
  const std::shared_ptr<AssetPrebafName>& AssetPrefabName() const { return _assetPrefabName; }

 private:
  std::shared_ptr<zq::AssetBundleName> _assetBundleName;
  std::shared_ptr<AssetPrebafName> _assetPrefabName;
};

class SerializedAssetBundlePath {
 public:
  explicit SerializedAssetBundlePath(std::shared_ptr<AssetBundlePath> path)
      : _path(std::move(path)) {}
  const std::shared_ptr<AssetBundlePath>& Path() const { return _path; }

 private:
  std::shared_ptr<AssetBundlePath> _path;
  int32_t _assetBundleIndex = 0;
  int32_t _assetPrefabIndex = 0;
};

}  // namespace zq
