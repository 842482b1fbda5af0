#include "platform/engine/json_document.h"

#include <simdjson.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// The document of one parsed value, as nlohmann's own parser makes it: a non-negative integer is
// unsigned, a negative one signed, and a key repeated in an object keeps its last value.
nlohmann::json ToDocument(simdjson::dom::element element) {
  switch (element.type()) {
    case simdjson::dom::element_type::OBJECT: {
      nlohmann::json out = nlohmann::json::object();
      auto& members = out.get_ref<nlohmann::json::object_t&>();
      for (simdjson::dom::key_value_pair member : simdjson::dom::object(element)) {
        members.insert_or_assign(std::string(member.key), ToDocument(member.value));
      }
      return out;
    }
    case simdjson::dom::element_type::ARRAY: {
      nlohmann::json out = nlohmann::json::array();
      auto& items = out.get_ref<nlohmann::json::array_t&>();
      const simdjson::dom::array array(element);
      // The tape knows the count: one allocation per array, no regrowth.
      items.reserve(array.size());
      for (simdjson::dom::element item : array) {
        items.push_back(ToDocument(item));
      }
      return out;
    }
    case simdjson::dom::element_type::STRING:
      return std::string(std::string_view(element));
    case simdjson::dom::element_type::INT64: {
      const int64_t value = int64_t(element);
      if (value >= 0) return static_cast<uint64_t>(value);
      return value;
    }
    case simdjson::dom::element_type::UINT64:
      return uint64_t(element);
    case simdjson::dom::element_type::DOUBLE:
      return double(element);
    case simdjson::dom::element_type::BOOL:
      return bool(element);
    case simdjson::dom::element_type::NULL_VALUE:
      break;
  }
  return nullptr;
}

}  // namespace

nlohmann::json ParseJsonDocument(std::string_view text) {
  // Text simdjson refuses (not JSON, an integer beyond 64 bits, a number beyond double, deeper
  // than it goes) is left to nlohmann's parser, which decides as it always did.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size()).get(root) == simdjson::SUCCESS) {
    return ToDocument(root);
  }
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace engine
