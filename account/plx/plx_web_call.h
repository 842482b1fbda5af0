// PlxWebCall: how every consent-platform command makes its HTTP call. It fills the URL template,
// adds the headers ("User-Agent", "Content-Type", "Authorization" in that order), emits the
// command's Request event (the request described with the credential left out), sends through
// the web request system and hands the reply, read by the call's reply kind, to the command.
//
// URL filling: each placeholder word is replaced by its value in one pass over the template, so
// a value is never searched for further placeholders; every value except the base URL is
// percent-encoded first, so a guest id or a language cannot add a path segment or a query
// parameter.
//
// Failures (an HTTP error status, a reply the kind cannot read, a request without a base URL or
// a web request system) emit the Error event and reach the error callback with a text. Network
// failures stay with the web request system, which retries them.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/plx/plx_records.h"
#include "account/plx/telemetry_helper.h"
#include "backend/transport/request_data.h"

namespace zq {

// How a reply is read.
enum class PlxReplyKind {
  Json,          // one JSON object
  WrappedJson,   // a bare JSON array, read as {"Data": <reply>}
  NullableJson,  // "null" for nothing, else as Json
  Text,          // the reply text, one pair of enclosing quotes removed
};

// A reply as read: `json` for the JSON kinds (null for a "null" reply), `text` for Text.
struct PlxReply {
  nlohmann::json json;
  std::string text;
};

struct PlxCall {
  RequestData::MethodTypes Method = RequestData::MethodTypes::Get;
  std::string UrlTemplate;
  // Placeholder word and raw value, in substitution order.
  std::vector<std::pair<std::string, std::string>> UrlParams;
  std::shared_ptr<const RequestBody> Body;  // none for GET
  PlxReplyKind Reply = PlxReplyKind::Json;
};

class PlxWebCall {
 public:
  using ReplyCallback = std::function<void(const PlxReply&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  static void Send(const PlxWebRequest& request, const PlxCall& call,
                   const TelemetryHelper& telemetry, ReplyCallback onReply, ErrorCallback onError);

  // The request as it is sent; null with the reason in `error` when it cannot be built.
  static std::shared_ptr<const RequestData> Build(const PlxWebRequest& request, const PlxCall& call,
                                                  std::string& error);

  // The template with every placeholder replaced, values (all but the base URL) encoded.
  static std::string FillUrl(std::string_view urlTemplate,
                             const std::vector<std::pair<std::string, std::string>>& params);
  // RFC 3986: every byte but the unreserved characters as %XX.
  static std::string PercentEncode(std::string_view value);

  // Emits the Error event and calls onError.
  static void Fail(const TelemetryHelper& telemetry, const ErrorCallback& onError,
                   const std::string& error);
};

}  // namespace zq

namespace zq {

// Reads a reply object into R; the listed keys must be present and not null. False with the
// reason in `error` otherwise.
template <class R>
bool ReadPlxRecord(const nlohmann::json& json, std::initializer_list<std::string_view> required,
                   R& out, std::string& error) {
  if (!json.is_object()) {
    error = std::string("Expected a JSON object, got ") + json.type_name();
    return false;
  }
  for (std::string_view key : required) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
      error = "Missing field " + std::string(key);
      return false;
    }
  }
  Server::ParseResult parsed = Server::FromJson(json, out);
  if (!parsed) {
    error = parsed.ToString();
    return false;
  }
  return true;
}

}  // namespace zq
