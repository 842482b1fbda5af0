// BundleDownloadInfo: a bundle's name (plain or hashed, as its user states) and whether it must
// be fetched from the content service (true) or read from the shipped files or the engine's
// bundle cache (false).
#pragma once

#include <string>

namespace zq {

struct BundleDownloadInfo {
  BundleDownloadInfo() = default;
  BundleDownloadInfo(std::string name, bool download)
      : Name(std::move(name)), ToDownload(download) {}

  std::string Name;
  bool ToDownload = false;

  friend bool operator==(const BundleDownloadInfo&, const BundleDownloadInfo&) = default;
};

}  // namespace zq
