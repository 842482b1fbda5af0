// The content service's keys: the content prefix "AssetBundle/Android/" followed by the
// manifest ("Android_" + asset version), a bundle's hashed name, or the bundle-size file
// ("AssetBundlesInfo_" + asset version + ".txt").
#pragma once

#include <string>
#include <string_view>

namespace zq::ContentKeys {

inline constexpr std::string_view kContentPrefix = "AssetBundle/Android/";

inline std::string ManifestName(std::string_view assetVersion) {
  return "Android_" + std::string(assetVersion);
}
inline std::string SizeFileName(std::string_view assetVersion) {
  return "AssetBundlesInfo_" + std::string(assetVersion) + ".txt";
}
inline std::string Key(std::string_view contentName) {
  return std::string(kContentPrefix) + std::string(contentName);
}

}  // namespace zq::ContentKeys
