// engine::AssetBundleWriter: packs named files into the bytes of a bundle archive (zip,
// deflated), the form AssetBundle::LoadFromMemory opens. The same files in the same order give
// the same bytes (fixed file times), so a bundle's content hash changes only with its content.
//
//   std::string error;
//   auto bytes = engine::AssetBundleWriter::Pack({{"Config.json", "{}"}}, &error);
//
// Used by the build step that packs content/bundles/ and by tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AssetBundleWriter {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;  // file name, bytes

  static std::optional<std::string> Pack(const Files& files, std::string* error = nullptr);
};

}  // namespace engine
