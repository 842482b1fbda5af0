// StreamingAssetsPathHelper: paths of the files shipped with the application (the shipped asset
// bundles among them), in its streaming-assets folder.
//
//   std::string path = StreamingAssetsPathHelper::GetPath(bundleName);
//   if (!path.empty() && std::filesystem::exists(path)) ...
//
// The folder is set by the app at start-up ("StreamingAssets" in the working folder until
// then). The file name comes from downloaded data (the bundle manifest), so only a relative
// name that stays inside the folder is combined: an empty or absolute name, or one with a ".."
// part, gives the empty text (logged).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zq {

class StreamingAssetsPathHelper {
 public:
  static std::string GetPath(std::string_view fileName);
  static std::string GetAndroidPath(std::string_view fileName);

  static const std::filesystem::path& StreamingAssetsFolder();
  static void SetStreamingAssetsFolder(std::filesystem::path folder);
};

}  // namespace zq
