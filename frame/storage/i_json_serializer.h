// IJsonSerializer: the general JSON service. A record takes part by declaring, next to it,
//
//   void to_json(nlohmann::ordered_json& j, const MyRecord& r);
//   void from_json(const nlohmann::ordered_json& j, MyRecord& r);   // may throw on bad input
//
// Its JSON form is one object per record with the public fields as members in declared order
// under their field names, enumerations as integers, booleans as true or false, no indentation.
//
//   auto serializer = Containers::Resolve<IJsonSerializer>();
//   std::string text = serializer->ToJson(params);
//   std::optional<StorePackOpenableParams> read =
//   serializer->FromJson<StorePackOpenableParams>(text);
//
// FromJson never throws: text that is not JSON, or not the record's form, gives nothing (and
// the reason in `error`).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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
    nlohmann::ordered_json json = data;
    return Dump(json);
  }

  // Members absent from the text keep their values of `base` (a new T by default).
  template <class T>
  std::optional<T> FromJson(std::string_view json, std::string* error = nullptr,
                            const T& base = T{}) const {
    std::optional<nlohmann::ordered_json> parsed = Parse(json);
    if (!parsed) {
      if (error) *error = "not JSON";
      return std::nullopt;
    }
    try {
      T value = base;
      from_json(*parsed, value);
      return value;
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }
};

// The engine's JSON utility behind IJsonSerializer; the project installers bind it as a single.
class EngineJsonAdapter : public IJsonSerializer {
 public:
  std::string Dump(const nlohmann::ordered_json& json) const override;
  std::optional<nlohmann::ordered_json> Parse(std::string_view text) const override;
};

}  // namespace zq
