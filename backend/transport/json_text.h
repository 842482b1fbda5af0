// JsonText: JSON text from outside (a server answer, a bundle file) read without throwing and
// without unbounded recursion: a document that opens more than kMaxDepth arrays or objects
// inside one another is refused before it is parsed, since copying, writing or destroying such a
// document recurses once per level.
//
//   nlohmann::json answer = JsonText::Parse<nlohmann::json>(response.body);
//   if (answer.is_discarded()) ...  // not JSON, or nested too deeply
#pragma once

#include <cstddef>
#include <string_view>

namespace zq {

class JsonText {
 public:
  // Far deeper than any answer of the backend.
  static constexpr size_t kMaxDepth = 256;

  // Whether the text opens more than `limit` arrays or objects inside one another (brackets in
  // strings do not count). Linear, and meaningful for any text, JSON or not.
  static bool NestsDeeperThan(std::string_view text, size_t limit);

  // The document, or a discarded value when the text is not JSON or nests too deeply.
  template <class Json>
  static Json Parse(std::string_view text) {
    if (NestsDeeperThan(text, kMaxDepth)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
  }
};

}  // namespace zq
