/*
 * Builds HTTP answers, looks up and masks headers, and takes URLs apart by plain text search. It
 * does no I/O and keeps no state between calls. Header lookup and credential masking share
 * EqualsIgnoreCase, and ResolveRedirect relies on SchemeOfUrl to tell an absolute Location from a
 * relative one.
 */
#include "platform/engine/http/http_request.h"

#include <cctype>

namespace engine {

std::string_view HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
  }
  return "GET";
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast is needed because std::tolower is undefined for a negative char, which bytes above
    // 127 become where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

const std::string* HttpResponse::FindHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The pointer goes into this response's own headers, so it holds only while they live
    // unchanged.
    if (EqualsIgnoreCase(key, name)) return &value;
  }
  return nullptr;
}

HttpResponse HttpResponse::NetworkFailure(std::string text) {
  HttpResponse response;
  response.networkError = true;
  response.error = std::move(text);
  return response;
}

HttpResponse HttpResponse::TooLarge(uint64_t limit) {
  HttpResponse response = NetworkFailure("Answer larger than " + std::to_string(limit) + " bytes");
  response.tooLarge = true;
  return response;
}

HttpResponse HttpResponse::WithStatus(int32_t status, std::string body, HttpHeaders headers) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  response.headers = std::move(headers);
  // A 3xx gets a text too, because a redirect that was not followed counts as an HTTP error; a 204
  // leaves it empty.
  if (status >= 300) response.error = "HTTP/1.1 " + std::to_string(status);
  return response;
}

bool IsCredentialHeader(std::string_view name) {
  static constexpr std::string_view kCredentialHeaders[] = {
      "Authorization", "Proxy-Authorization", "X-Authorization", "X-SecretKey", "X-EntityToken",
      "Cookie",        "Set-Cookie"};
  for (std::string_view credential : kCredentialHeaders) {
    if (EqualsIgnoreCase(name, credential)) return true;
  }
  return false;
}

std::string DescribeForLog(const HttpRequest& request) {
  std::string text;
  text += HttpMethodName(request.method);
  text += ' ';
  text += request.url;
  text += " headers: ";
  bool first = true;
  for (const auto& [name, value] : request.headers) {
    if (!first) text += ", ";
    first = false;
    text += '{';
    text += name;
    text += " : ";
    text += IsCredentialHeader(name) ? std::string("***") : value;
    text += '}';
  }
  text += " body: " + std::to_string(request.body.size()) + " bytes";
  return text;
}

std::string HostOfUrl(std::string_view url) {
  size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  // Cutting at the first of these before looking for '@' keeps an '@' in the path or query from
  // being taken for the end of user info. Without any of them the search gives npos and substr
  // keeps everything.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string_view host;
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    // The index of ']' counts from the '[', so one less is the length between them: "[::1]:80" has
    // it at 4 and gives "::1".
    host = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  std::string lowered(host);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

std::string SchemeOfUrl(std::string_view url) {
  size_t scheme = url.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return {};
  std::string lowered(url.substr(0, scheme));
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

std::string ResolveRedirect(std::string_view base, std::string_view location) {
  const size_t scheme = base.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return {};
  if (!SchemeOfUrl(location).empty()) return std::string(location);
  if (location.starts_with("//"))
    return std::string(base.substr(0, scheme + 1)) + std::string(location);
  // The search starts past "://", whose slashes would otherwise end the origin too early.
  const size_t pathStart = base.find_first_of("/?#", scheme + 3);
  const std::string_view origin = base.substr(0, pathStart);
  if (location.starts_with("/")) return std::string(origin) + std::string(location);
  std::string_view path =
      pathStart == std::string_view::npos ? std::string_view("/") : base.substr(pathStart);
  path = path.substr(0, path.find_first_of("?#"));
  if (path.empty() || path.front() != '/') path = "/";
  path = path.substr(0, path.rfind('/') + 1);
  return std::string(origin) + std::string(path) + std::string(location);
}

}  // namespace engine
