#include "frame/storage/i_json_serializer.h"

namespace zq {

std::string EngineJsonAdapter::Dump(const nlohmann::ordered_json& json) const {
  // Invalid UTF-8 in a text member is replaced rather than thrown on.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> EngineJsonAdapter::Parse(std::string_view text) const {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

}  // namespace zq
