// engine::ParseJsonDocument: a JSON text as an nlohmann document, for the readers that walk a
// document (templates, text assets, configuration libraries). It gives what
// nlohmann::json::parse(text, nullptr, false) gives, a discarded value for text that is not JSON
// included, but parses with simdjson and only builds the document, which is several times
// quicker on the texts read at every start.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ParseJsonDocument(std::string_view text);

}  // namespace engine
