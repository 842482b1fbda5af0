/*
 * Collects the parts of a request through chainable setters, then copies them into a new
 * RequestData. Placeholders are resolved in that constructor, so the URL and its parameters may be
 * set in either order. Build leaves the builder unchanged: it can be called again, and later
 * setters don't alter requests already built, though these share the same body and parser objects.
 */
#include "backend/transport/request_data_builder.h"

#include <stdexcept>

namespace zq {

RequestDataBuilder::RequestDataBuilder()
    : _body(EmptyRequestBody::Instance()),
      _responseParser(std::make_shared<JsonResponseParser>()),
      _bodyParser(std::make_shared<JsonBodyParser>()) {}

RequestDataBuilder& RequestDataBuilder::WithUrl(std::string url) {
  _url = std::move(url);
  return *this;
}

RequestDataBuilder& RequestDataBuilder::WithUrlParams(const std::string& key, std::string value) {
  // insert doesn't overwrite, so a repeated key throws and the first value stays.
  if (!_urlParams.insert({key, std::move(value)}).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
  }
  return *this;
}

RequestDataBuilder& RequestDataBuilder::WithHeader(const std::string& key, std::string value) {
  if (!_header.insert({key, std::move(value)}).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
  }
  return *this;
}

RequestDataBuilder& RequestDataBuilder::WithMethodType(RequestData::MethodTypes methodType) {
  _methodType = methodType;
  return *this;
}

// Null is accepted here, as RequestData falls back to the empty body.
RequestDataBuilder& RequestDataBuilder::WithBody(std::shared_ptr<const RequestBody> body) {
  _body = std::move(body);
  return *this;
}

RequestDataBuilder& RequestDataBuilder::WithBodyParser(
    std::shared_ptr<const BodyParser> bodyParser) {
  _bodyParser = std::move(bodyParser);
  return *this;
}

RequestDataBuilder& RequestDataBuilder::WithResponseParser(
    std::shared_ptr<const ResponseParser> responseParser) {
  _responseParser = std::move(responseParser);
  return *this;
}

std::shared_ptr<const RequestData> RequestDataBuilder::Build() const {
  return std::make_shared<const RequestData>(_methodType, _url, _urlParams, _header, _body,
                                             _responseParser, _bodyParser);
}

}  // namespace zq
