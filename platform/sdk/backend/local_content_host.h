// LocalContentHost: the embedded backend's content service. It hands out download URLs for
// content keys ("AssetBundle/Android/ui_3f2a...") of the files under its folder, and answers
// those URLs through the HTTP transport's in-process route (host "content.local"), so the
// client downloads them as it would from a content delivery network, without sockets.
//
// A key is a relative path of plain parts; a key with an empty, "." or ".." part, a backslash
// or an absolute form is never looked up, so no file outside the folder is ever served.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/http/http_transport.h"

namespace sdk::backend {

class LocalContentHost {
 public:
  static constexpr const char* kHost = "content.local";

  // Serves `folder` through `transport`; an empty folder serves nothing. The route holds its
  // own copy of the folder and stays registered after this object goes, so that a newer
  // backend on the same transport (which replaces the route) is never cut off by an older one.
  LocalContentHost(std::filesystem::path folder, engine::IHttpTransport& transport);
  LocalContentHost(const LocalContentHost&) = delete;
  LocalContentHost& operator=(const LocalContentHost&) = delete;

  // The URL of a key whose file exists, or nothing.
  std::optional<std::string> UrlFor(std::string_view key) const;

 private:
  static std::optional<std::filesystem::path> FileFor(const std::filesystem::path& folder,
                                                      std::string_view key);
  static engine::HttpResponse Answer(const std::filesystem::path& folder,
                                     const engine::HttpRequest& request);

  std::filesystem::path folder_;
};

}  // namespace sdk::backend
