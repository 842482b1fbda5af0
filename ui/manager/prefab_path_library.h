// PrefabPathLibrary: a configuration asset naming one screen template by bundle and asset
// (the claim badge reads its badge template from one). Read from JSON:
//
//   {"_serializedPath": {"_path": {"_assetBundleName": "ui", "_assetPrefabName": "ClaimBadge"},
//                        "_assetBundleIndex": 0, "_assetPrefabIndex": 0}}
//
// A missing or null name gives a null part (loading it then fails with the asset loader's
// "Could not find" error); a name that is not text is an error of the asset.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/assets/asset_bundle_path.h"

namespace zq {

class PrefabPathLibrary {
 public:
  const SerializedAssetBundlePath& SerializedPath() const { return _serializedPath; }

  static std::optional<PrefabPathLibrary> FromJson(std::string_view text, std::string* error);

 private:
  SerializedAssetBundlePath _serializedPath{std::make_shared<AssetBundlePath>(nullptr, nullptr)};
};

}  // namespace zq
