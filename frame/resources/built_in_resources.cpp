/*
 * Loads a folder tree as text resources in two passes: the walk gathers file paths, then a sorted
 * pass reads each file and registers its text under the path BuiltInResourcePath derives.
 */
#include "frame/resources/built_in_resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/log/log.h"
#include "platform/engine/resources.h"

namespace zq {

std::string BuiltInResourcePath(const std::filesystem::path& folder,
                                const std::filesystem::path& file) {
  // Purely lexical, without disk access. Only the last extension goes, so "Settings/a.b.json"
  // gives "Settings/a.b", with forward slashes on every platform.
  std::filesystem::path relative = file.lexically_relative(folder);
  relative.replace_extension();
  return relative.generic_string();
}

int RegisterBuiltInResources(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return 0;
  std::vector<std::filesystem::path> files;
  // With the error code overloads a failed step ends the walk instead of throwing; files found
  // before it are still registered.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() != ".md") files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes registration order repeatable.
  std::sort(files.begin(), files.end());
  int registered = 0;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
      engine::Log::Error("Built-in resource unreadable: " + file.string());
      continue;
    }
    engine::Resources::RegisterText(BuiltInResourcePath(folder, file), text.str());
    ++registered;
  }
  return registered;
}

}  // namespace zq
