// RequestDataBuilder: the fluent builder of RequestData.
//
//   auto request = RequestDataBuilder()
//                      .WithMethodType(RequestData::MethodTypes::Post)
//                      .WithUrl("ServerUrl/guests/GuestId")
//                      .WithUrlParams("ServerUrl", config.serverUrl)
//                      .WithUrlParams("GuestId", guestId)
//                      .WithHeader(WebRequestConstants::CONTENT_TYPE,
//                                  WebRequestConstants::CONTENT_TYPE_JSON)
//                      .WithBody(std::make_shared<GuestBody>(...))
//                      .Build();
//
// Defaults: GET of the empty URL with the shared empty body, a JSON response parser and a JSON
// body parser. Adding a header or placeholder key that is already present is a programming
// error (std::invalid_argument) raised at once.
#pragma once

#include <memory>
#include <string>

#include "backend/transport/request_data.h"

namespace zq {

class RequestDataBuilder {
 public:
  RequestDataBuilder();

  RequestDataBuilder& WithUrl(std::string url);
  RequestDataBuilder& WithUrlParams(const std::string& key, std::string value);
  RequestDataBuilder& WithHeader(const std::string& key, std::string value);
  RequestDataBuilder& WithMethodType(RequestData::MethodTypes methodType);
  RequestDataBuilder& WithBody(std::shared_ptr<const RequestBody> body);
  RequestDataBuilder& WithBodyParser(std::shared_ptr<const BodyParser> bodyParser);
  RequestDataBuilder& WithResponseParser(std::shared_ptr<const ResponseParser> responseParser);

  // A new request over the builder's current values.
  std::shared_ptr<const RequestData> Build() const;

 private:
  RequestDictionary _header;
  RequestDictionary _urlParams;
  std::string _url;
  RequestData::MethodTypes _methodType = RequestData::MethodTypes::Get;
  std::shared_ptr<const RequestBody> _body;
  std::shared_ptr<const ResponseParser> _responseParser;
  std::shared_ptr<const BodyParser> _bodyParser;
};

}  // namespace zq
