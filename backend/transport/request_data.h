// RequestData: one plain HTTP request to a web service other than the backend SDK (the consent
// platform): method, URL template with placeholders, headers, body, and the parsers that make
// the upload bytes and read the answer. Built with RequestDataBuilder, sent with
// SendHttpRequest<T> (send_http_request.h). Immutable once built; nothing here touches the network.
//
// Placeholders: the URL starts as the template; each (key, value) of the URL parameters, in the
// order they were added, replaces every occurrence of the key in the current URL by the value
// (plain text replacement). A value that holds a later key is replaced again.
//
// ToString describes the request for log lines. The values of credential headers
// ("Authorization" and the like) and the body's secret fields (passwords, tokens) show as
// "***".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/transport/body_parser.h"
#include "backend/transport/request_body.h"
#include "backend/transport/response_parser.h"
#include "base/ordered_map.h"

namespace zq {

using RequestDictionary = base::OrderedMap<std::string, std::string>;

class RequestData {
 public:
  enum class MethodTypes : int32_t { Post = 0, Get = 1, Put = 2 };

  RequestData(MethodTypes methodType, std::string url, RequestDictionary urlParams,
              RequestDictionary headers, std::shared_ptr<const RequestBody> body,
              std::shared_ptr<const ResponseParser> responseParser,
              std::shared_ptr<const BodyParser> bodyParser);

  // The parsed URL, never the template.
  const std::string& Url() const { return _parsedUrl; }
  const std::string& UrlTemplate() const { return _url; }
  const RequestDictionary& Headers() const { return _headers; }
  const RequestDictionary& UrlParams() const { return _urlParams; }
  MethodTypes MethodType() const { return _methodType; }
  const RequestBody& Body() const { return *_body; }
  const ResponseParser& GetResponseParser() const { return *_responseParser; }
  // The upload bytes, made by the body parser on every read.
  std::string ParsedBody() const { return _bodyParser->GetBodyData(*_body); }

  // "Url: {0}, ParsedUrl: {1}, MethodType: {2}, Headers: {3}, Body: {4}, ParsedBody: {5},
  // JSON Body: {6}", secrets redacted.
  std::string ToString() const;

  // Every occurrence of each key replaced by its value, in the dictionary's order.
  static std::string ReplacePlaceholders(std::string url, const RequestDictionary& urlParams);

 private:
  std::string _url;
  RequestDictionary _headers;
  RequestDictionary _urlParams;
  std::string _parsedUrl;
  MethodTypes _methodType;
  std::shared_ptr<const RequestBody> _body;
  std::shared_ptr<const ResponseParser> _responseParser;
  std::shared_ptr<const BodyParser> _bodyParser;
};

std::string_view MethodTypesName(RequestData::MethodTypes method);

}  // namespace zq
