// LibraryFieldList: how a library (a configuration asset read from a bundle's JSON text) and the
// value records inside it name their fields, once, in declared order:
//
//   struct StarColors {
//     engine::Color filled;
//     engine::Sprite empty;
//     static void DescribeLibraryFields(LibraryFieldList<StarColors>& f) {
//       f.Add("filled", &StarColors::filled).Add("empty", &StarColors::empty);
//     }
//   };
//   std::optional<StarColors> colors = ReadLibraryJson<StarColors>(text, &error);
//
// Values are read with the engine's field codecs (sprites, colours, 2-vectors, enums, lists and
// records that describe their own fields), so a bad value is refused with its key path
// ("frames[2].sprite: expected ..."). Absent keys keep the defaults, unknown keys are ignored.
//
// Not for templates' components: those list their fields with engine::FieldList.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/fields.h"
#include "platform/engine/json_document.h"
#include "platform/engine/ui/image.h"

namespace zq {

template <class T>
class LibraryFieldList {
 public:
  using Reader = std::function<bool(engine::FieldReader&, const nlohmann::json&, T&)>;

  template <class M>
  LibraryFieldList& Add(std::string key, M T::*member) {
    auto stored = std::make_shared<std::string>(std::move(key));
    readers_.push_back([stored, member](engine::FieldReader& r, const nlohmann::json& j, T& out) {
      return r.ReadMember(j, *stored, out.*member);
    });
    return *this;
  }

  bool Read(engine::FieldReader& r, const nlohmann::json& j, T& out) const {
    if (!j.is_object()) return r.Expected("object", j);
    for (const Reader& read : readers_) {
      if (!read(r, j, out)) return false;
    }
    return true;
  }

 private:
  std::vector<Reader> readers_;
};

template <class T>
concept HasLibraryFields = requires(LibraryFieldList<T>& f) {
  T::DescribeLibraryFields(f);
};

template <HasLibraryFields T>
const LibraryFieldList<T>& LibraryFieldsOf() {
  static const LibraryFieldList<T> fields = [] {
    LibraryFieldList<T> f;
    T::DescribeLibraryFields(f);
    return f;
  }();
  return fields;
}

// `text` read as T; nullopt with `error` (when given) naming the key path of the bad value.
template <HasLibraryFields T>
std::optional<T> ReadLibraryJson(std::string_view text, std::string* error) {
  nlohmann::json root = engine::ParseJsonDocument(text);
  if (root.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  engine::FieldReader reader(nullptr);
  T value;
  if (!LibraryFieldsOf<T>().Read(reader, root, value)) {
    if (error) *error = reader.TakeError().ToString();
    return std::nullopt;
  }
  return value;
}

}  // namespace zq

namespace engine {

// Records that describe their own library fields read as JSON objects inside a library.
template <zq::HasLibraryFields T>
struct FieldCodec<T> {
  static bool Read(FieldReader& r, const nlohmann::json& j, T& out) {
    return zq::LibraryFieldsOf<T>().Read(r, j, out);
  }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

}  // namespace engine
