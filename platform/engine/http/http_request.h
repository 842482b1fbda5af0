// Plain HTTP request and response values carried by the engine's transport.
//
// An HttpRequest is what a caller hands to IHttpTransport::Send: a method, a URL, headers that
// are sent in the order given, a raw body and a time-out. An HttpResponse is what comes back:
// either a transport failure (no usable answer: refused connection, time-out, unreachable
// network) or an HTTP answer with its status, headers and body. The two are kept apart: a 500
// is an HTTP error, not a network error.
//
// Redirects and size. A request follows no redirect unless it asks to: a 3xx is then the answer
// (an HTTP error). A download may ask for HttpRedirects::SameScheme: a GET follows up to
// kMaxRedirects answers that stay on its scheme (never https down to http), and credential
// headers are dropped as soon as a redirect leaves the request's host. Every answer is capped at
// maxResponseBytes, counted as received and once unpacked: past it the request fails as a
// transport error (networkError and tooLarge both set) and the rest is never read.
//
// DescribeForLog gives a one-line text of a request that is safe to log: credential headers
// are masked and the body is left out (the layer that knows its format logs it, redacted).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod : int32_t { Get, Post, Put };

std::string_view HttpMethodName(HttpMethod method);

// Headers in the order they are sent; names compare case-insensitively where looked up.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What a request does with an answer that redirects it elsewhere.
enum class HttpRedirects : int32_t {
  // The 3xx is the answer. Backend API calls: only the service itself answers them.
  None,
  // GET only: followed while the scheme stays the same; see above.
  SameScheme,
};

struct HttpRequest {
  // Applied when a request asks for no time-out (zero or negative): every request has one.
  static constexpr double kDefaultTimeoutSeconds = 30.0;
  // Ample for the largest answer of the backend's API (the initial data).
  static constexpr uint64_t kDefaultMaxResponseBytes = uint64_t{32} * 1024 * 1024;
  static constexpr int32_t kMaxRedirects = 5;

  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::string body;  // raw bytes; sent with POST and PUT
  double timeoutSeconds = kDefaultTimeoutSeconds;
  HttpRedirects redirects = HttpRedirects::None;
  // Bytes of the answer's body allowed, both as received and once unpacked.
  uint64_t maxResponseBytes = kDefaultMaxResponseBytes;
};

struct HttpResponse {
  int32_t status = 0;  // HTTP status code; 0 when no answer arrived
  HttpHeaders headers;
  std::string body;  // raw bytes of the answer
  bool networkError = false;
  // The transport failure was an answer larger than the request's cap.
  bool tooLarge = false;
  // The transport's text for a network error ("Request timed out after 5 s"), or the status
  // line for an HTTP error ("HTTP/1.1 500 Internal Server Error"); empty on success.
  std::string error;

  bool IsNetworkError() const { return networkError; }
  // Anything but a 2xx, a redirect that was not followed included.
  bool IsHttpError() const { return !networkError && status >= 300; }
  bool Succeeded() const { return !networkError && status >= 200 && status < 300; }

  std::string_view Text() const { return body; }
  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
  }
  // First header of that name (case-insensitive), or nullptr.
  const std::string* FindHeader(std::string_view name) const;

  static HttpResponse NetworkFailure(std::string text);
  // The transport failure of an answer past `limit` bytes.
  static HttpResponse TooLarge(uint64_t limit);
  // An answer with a status and a body, as an in-process handler builds it.
  static HttpResponse WithStatus(int32_t status, std::string body, HttpHeaders headers = {});
};

// True for headers whose value is a credential: Authorization, X-Authorization and the like.
bool IsCredentialHeader(std::string_view name);

// "POST https://host/path headers: {Content-Type : application/json}, {X-Authorization : ***}
// body: 42 bytes". Credential header values never appear.
std::string DescribeForLog(const HttpRequest& request);

// The host of an absolute URL, lower-cased, without user info, port or brackets; empty when
// the URL has no "scheme://" prefix.
std::string HostOfUrl(std::string_view url);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The scheme of an absolute URL, lower-cased ("https"); empty without "scheme://".
std::string SchemeOfUrl(std::string_view url);

// Where a redirect's Location points, made absolute against the URL that answered: an absolute
// URL as it is, "//host/..." on the same scheme, "/path" on the same origin, anything else
// relative to the answering URL's folder. Empty when the base is not absolute.
std::string ResolveRedirect(std::string_view base, std::string_view location);

}  // namespace engine
