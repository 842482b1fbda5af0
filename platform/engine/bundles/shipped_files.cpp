/*
 * Reads plain files from disk whole, reporting failures as an absent result instead of file-system
 * exceptions.
 */
#include "platform/engine/bundles/shipped_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

bool ShippedFiles::Exists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(std::string(path)), ec);
}

std::optional<std::string> ShippedFiles::Read(std::string_view path, uint64_t maxBytes) {
  if (!Exists(path)) return std::nullopt;
  const std::filesystem::path file{std::string(path)};
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  // The size is tested before any byte is read, and a file of exactly maxBytes passes. An empty
  // file gives an empty string, not a missing result.
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace engine
