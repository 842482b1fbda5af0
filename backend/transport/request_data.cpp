/*
 * Resolves a request's URL once, at construction, and renders the request as text for logs. The
 * constructor replaces missing collaborators with defaults, then runs the placeholder substitution
 * over the template. ToString reads both URLs, and takes the body through its redacted forms
 * rather than through the upload bytes.
 */
#include "backend/transport/request_data.h"

#include "platform/engine/http/http_request.h"

namespace zq {

namespace {

// "{key : value},\n" per entry.
std::string DictionaryText(const RequestDictionary& dictionary, bool maskCredentials) {
  std::string text;
  for (const auto& [key, value] : dictionary) {
    text += '{';
    text += key;
    text += " : ";
    text += maskCredentials && engine::IsCredentialHeader(key) ? std::string("***") : value;
    text += "},\n";
  }
  return text;
}

}  // namespace

// A null body or parser becomes the empty body or the JSON parser, because the accessors
// dereference these pointers unchecked.
RequestData::RequestData(MethodTypes methodType, std::string url, RequestDictionary urlParams,
                         RequestDictionary headers, std::shared_ptr<const RequestBody> body,
                         std::shared_ptr<const ResponseParser> responseParser,
                         std::shared_ptr<const BodyParser> bodyParser)
    : _url(std::move(url)),
      _headers(std::move(headers)),
      _urlParams(std::move(urlParams)),
      _methodType(methodType),
      _body(body ? std::move(body) : EmptyRequestBody::Instance()),
      _responseParser(responseParser ? std::move(responseParser)
                                     : std::make_shared<JsonResponseParser>()),
      _bodyParser(bodyParser ? std::move(bodyParser) : std::make_shared<JsonBodyParser>()) {
  _parsedUrl = ReplacePlaceholders(_url, _urlParams);
}

std::string RequestData::ReplacePlaceholders(std::string url, const RequestDictionary& urlParams) {
  for (const auto& [key, value] : urlParams) {
    if (key.empty()) continue;  // an empty key would match everywhere and never end
    size_t at = 0;
    while ((at = url.find(key, at)) != std::string::npos) {
      url.replace(at, key.size(), value);
      // Skips the inserted text, so a value holding its own key can't loop: with key "id" and
      // value "id2", "x/id" becomes "x/id2" and the search resumes at 5, the end.
      at += value.size();
    }
  }
  return url;
}

std::string_view MethodTypesName(RequestData::MethodTypes method) {
  switch (method) {
    case RequestData::MethodTypes::Post:
      return "Post";
    case RequestData::MethodTypes::Get:
      return "Get";
    case RequestData::MethodTypes::Put:
      return "Put";
  }
  // Reached only by a number cast to the enum that matches none of its values.
  return "Unknown";
}

std::string RequestData::ToString() const {
  const std::string jsonBody =
      _body->LogJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Only the headers need masking here, since GetDictionaryBody has already redacted the body's
  // fields.
  std::string text = "Url: " + _url + ", ParsedUrl: " + _parsedUrl +
                     ", MethodType: " + std::string(MethodTypesName(_methodType)) +
                     ", Headers: " + DictionaryText(_headers, /*maskCredentials=*/true) +
                     ", Body: " + _body->BodyText() +
                     ", ParsedBody: " + DictionaryText(_body->GetDictionaryBody(), false) +
                     ", JSON Body: " + jsonBody;
  return text;
}

}  // namespace zq
