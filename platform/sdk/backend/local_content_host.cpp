/*
 * Resolves content keys to files below one folder and answers GET requests for them in process.
 * UrlFor gives a URL just for a key that FileFor can resolve, and Answer strips the prefix from a
 * requested URL and puts the rest through FileFor again, so both directions accept the same keys.
 * Answer is static and works on the folder held by the route, so it needs no live object.
 */
#include "platform/sdk/backend/local_content_host.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace sdk::backend {
namespace {

constexpr std::string_view kUrlPrefix = "https://content.local/";

bool IsSafeKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos ||
      key.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, finds an empty
  // part and refuses the key.
  while (start <= key.size()) {
    const size_t slash = key.find('/', start);
    const std::string_view part =
        key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

LocalContentHost::LocalContentHost(std::filesystem::path folder, engine::IHttpTransport& transport)
    : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  transport.RegisterLocalHost(kHost, [folder = folder_](const engine::HttpRequest& request) {
    return Answer(folder, request);
  });
}

std::optional<std::filesystem::path> LocalContentHost::FileFor(const std::filesystem::path& folder,
                                                               std::string_view key) {
  if (folder.empty() || !IsSafeKey(key)) return std::nullopt;
  std::filesystem::path file = folder / std::string(key);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::optional<std::string> LocalContentHost::UrlFor(std::string_view key) const {
  if (!FileFor(folder_, key)) return std::nullopt;
  return std::string(kUrlPrefix) + std::string(key);
}

engine::HttpResponse LocalContentHost::Answer(const std::filesystem::path& folder,
                                              const engine::HttpRequest& request) {
  if (request.method != engine::HttpMethod::Get || !request.url.starts_with(kUrlPrefix)) {
    return engine::HttpResponse::WithStatus(405, "Method not allowed");
  }
  std::string key = request.url.substr(kUrlPrefix.size());
  // A query or fragment is no part of the key: "a/b?x=1" looks up "a/b".
  if (const size_t query = key.find_first_of("?#"); query != std::string::npos) key.resize(query);
  std::optional<std::filesystem::path> file = FileFor(folder, key);
  if (!file) return engine::HttpResponse::WithStatus(404, "Content not found");
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that was found but could not be opened ends here; an empty file passes and answers 200
  // with an empty body.
  if (!in.good() && !in.eof()) return engine::HttpResponse::WithStatus(500, "Unreadable content");
  return engine::HttpResponse::WithStatus(200, bytes.str(),
                                          {{"Content-Type", "application/octet-stream"}});
}

}  // namespace sdk::backend
