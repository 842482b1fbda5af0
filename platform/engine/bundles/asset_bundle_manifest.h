// engine::AssetBundleManifest: the asset of the manifest bundle that lists every bundle of one
// asset version by its hashed name ("ui_" and its content hash), in publishing order, with the
// hashed names each one depends on.
//
// Its file in the manifest bundle is "AssetBundleManifest.manifest", JSON:
//
//   {"bundles": [{"name": "ui_3f2a...", "dependencies": ["ui_shared_77c1..."]}, ...]}
//
// Parse refuses text of another shape with a reason; names are kept as written (the game checks
// them before they become file names or cache keys).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources.h"

namespace engine {

class AssetBundleManifest : public Asset {
 public:
  struct Entry {
    std::string name;
    std::vector<std::string> dependencies;
  };

  AssetBundleManifest(std::string name, std::vector<Entry> entries);

  // Null (and the reason in `error`) for text that is not the JSON above.
  static std::shared_ptr<AssetBundleManifest> Parse(std::string name, std::string_view text,
                                                    std::string* error = nullptr);
  std::string ToJson() const;

  // Every hashed name, in the manifest's order.
  std::vector<std::string> GetAllAssetBundles() const;
  // The direct dependencies of a hashed name (empty when unknown).
  std::vector<std::string> GetAllDependencies(std::string_view hashedName) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
