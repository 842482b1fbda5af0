// IJsonSerializer: the general JSON service. A record takes part by declaring its fields with
// a field list (base/json/field_list.h):
//
//   struct MyRecord {
//     int32_t Count = 0;
//     BASE_JSON_FIELDS(MyRecord, BASE_JSON_FIELD(Count))
//   };
//
// Its JSON form is one object per record with the fields as members in declared order under
// their field names, enumerations as integers, booleans as true or false, no indentation.
//
//   auto serializer = Containers::Resolve<IJsonSerializer>();
//   std::string text = serializer->ToJson(params);
//   std::optional<StorePackOpenableParams> read =
//   serializer->FromJson<StorePackOpenableParams>(text);
//
// FromJson never throws: text that is not JSON, or not the record's form, gives nothing (and
// the reason, with the member's path, in `error`).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json/json_writer.h"
#include "base/json/text_reader.h"

namespace zq {

class IJsonSerializer {
 public:
  virtual ~IJsonSerializer() = default;

  // The text of a JSON value, without indentation.
  virtual std::string Dump(const nlohmann::ordered_json& json) const = 0;
  // The JSON value of a text, or nothing when it is not JSON.
  virtual std::optional<nlohmann::ordered_json> Parse(std::string_view text) const = 0;

  template <class T>
  std::string ToJson(const T& data) const {
    return ::base::json::ToJsonText(data);
  }

  // Members absent from the text keep their values of `base` (a new T by default).
  template <class T>
  std::optional<T> FromJson(std::string_view json, std::string* error = nullptr,
                            const T& base = T{}) const {
    T value = base;
    ::base::json::JsonStatus status = ::base::json::ReadJsonTextOver(json, value);
    if (!status) {
      if (error) *error = status.ToString();
      return std::nullopt;
    }
    return value;
  }
};

// The engine's JSON utility behind IJsonSerializer; the project installers bind it as a single.
class EngineJsonAdapter : public IJsonSerializer {
 public:
  std::string Dump(const nlohmann::ordered_json& json) const override;
  std::optional<nlohmann::ordered_json> Parse(std::string_view text) const override;
};

}  // namespace zq
