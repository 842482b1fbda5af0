/*
 * Joins a shipped file's name to one shared folder path, once the name has been checked part by
 * part. GetPath forwards to GetAndroidPath, so both give the same text. Paths already returned are
 * copies and do not follow a later change of folder.
 */
#include "frame/utils/streaming_assets_path_helper.h"

#include "frame/logging/logger_util.h"

namespace zq {
namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder = "StreamingAssets";
  return folder;
}

bool StaysInside(const std::filesystem::path& name) {
  // The root check also catches Windows names such as "C:file", which have a drive but are not
  // absolute.
  if (name.empty() || name.is_absolute() || name.has_root_path()) return false;
  for (const auto& part : name) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::string StreamingAssetsPathHelper::GetPath(std::string_view fileName) {
  return GetAndroidPath(fileName);
}

std::string StreamingAssetsPathHelper::GetAndroidPath(std::string_view fileName) {
  const std::filesystem::path name{std::string(fileName)};
  if (!StaysInside(name)) {
    LoggerUtil::LogWarning(LoggerTags::AssetBundles, "Shipped file name refused: {0}",
                           std::string(fileName));
    return {};
  }
  return (Folder() / name).string();
}

const std::filesystem::path& StreamingAssetsPathHelper::StreamingAssetsFolder() {
  return Folder();
}

void StreamingAssetsPathHelper::SetStreamingAssetsFolder(std::filesystem::path folder) {
  Folder() = std::move(folder);
}

}  // namespace zq
