#include "backend/transport/response_parser.h"

#include "backend/transport/json_text.h"

namespace zq {

PreparedResponse ResponseParser::PrepareJson(std::string_view text) {
  PreparedResponse prepared;
  if (JsonText::NestsDeeperThan(text, JsonText::kMaxDepth)) {
    prepared.kind = PreparedResponse::Kind::Invalid;
    prepared.text = "Response nests too deeply";
    return prepared;
  }
  nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    prepared.kind = PreparedResponse::Kind::Invalid;
    prepared.text = "Response is not valid JSON";
    return prepared;
  }
  prepared.kind = PreparedResponse::Kind::Json;
  prepared.json = std::move(document);
  return prepared;
}

PreparedResponse NoJsonResponseParser::Prepare(std::string_view response) const {
  // The answer is parsed on its own and then put under "Data": text that is not one JSON value
  // cannot add keys of its own to the wrapper.
  PreparedResponse prepared = PrepareJson(response);
  if (prepared.kind != PreparedResponse::Kind::Json) return prepared;
  nlohmann::json wrapped = nlohmann::json::object();
  wrapped["Data"] = std::move(prepared.json);
  prepared.json = std::move(wrapped);
  return prepared;
}

PreparedResponse NullJsonResponseParser::Prepare(std::string_view response) const {
  if (response == "null") {
    PreparedResponse prepared;
    prepared.kind = PreparedResponse::Kind::Null;
    return prepared;
  }
  return PrepareJson(response);
}

PreparedResponse StringResponseParser::Prepare(std::string_view response) const {
  PreparedResponse prepared;
  prepared.kind = PreparedResponse::Kind::Text;
  // A lone quote both starts and ends the text; it has nothing between, so it stays as it is.
  if (response.size() >= 2 && response.front() == '"' && response.back() == '"') {
    prepared.text = std::string(response.substr(1, response.size() - 2));
  } else {
    prepared.text = std::string(response);
  }
  return prepared;
}

}  // namespace zq
