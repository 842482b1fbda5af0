// engine::ShippedFiles: the reader of files shipped with the application (its streaming-assets
// folder). The game combines the folder with a file name (StreamingAssetsPathHelper) and asks
// here whether the file is there and for its bytes.
//
//   if (engine::ShippedFiles::Exists(path)) auto bytes = engine::ShippedFiles::Read(path);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ShippedFiles {
 public:
  // Prepares the reader; on this platform the files are plain files and nothing is needed.
  static void Initialize() {}
  // A regular file at that path.
  static bool Exists(std::string_view path);
  // Its bytes; nothing when it is absent, unreadable or larger than maxBytes.
  static std::optional<std::string> Read(std::string_view path, uint64_t maxBytes);
};

}  // namespace engine
