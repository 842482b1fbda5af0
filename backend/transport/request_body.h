// RequestBody: the body record of a plain HTTP request (the consent platform's request bodies
// derive from it). The body's own fields are the payload: GetJsonBody writes them as a JSON
// object, GetDictionaryBody lists them as name -> value text for log lines; both keep the
// fields in their declared order.
//
// A body declares its fields with the record machinery and derives from RecordRequestBody:
//
//   struct GuestLoginBody : RecordRequestBody<GuestLoginBody> {
//     std::string deviceId;
//     ZQ_RECORD(GuestLoginBody, ZQ_FIELD(deviceId))
//   };
//
// Fields declared with ZQ_SECRET_FIELD, and any field named like a password or a token, are
// shown as "***" in the log texts (ToString, GetDictionaryBody); GetJsonBody carries them.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "base/ordered_map.h"
#include "records/record.h"

namespace zq {

class RequestBody {
 public:
  virtual ~RequestBody() = default;

  // The body's fields as JSON text.
  virtual std::string GetJsonBody() const;
  // Field name -> the field's JSON text, secrets redacted; for log lines.
  base::OrderedMap<std::string, std::string> GetDictionaryBody() const;
  // The body object's own text, secrets left out; for log lines (not named ToString, which
  // would replace the record's field text).
  virtual std::string BodyText() const = 0;

  // The body's fields as a JSON object.
  virtual nlohmann::ordered_json BodyJson() const = 0;
  // BodyJson for log lines: secret fields (declared or named like one) read "***".
  virtual nlohmann::ordered_json LogJson() const;
};

// The body of requests that send nothing: one shared instance, kept for the whole process.
class EmptyRequestBody final : public RequestBody {
 public:
  static const std::shared_ptr<const EmptyRequestBody>& Instance();

  std::string BodyText() const override { return {}; }
  nlohmann::ordered_json BodyJson() const override { return nlohmann::ordered_json::object(); }
};

// A body whose fields are declared with ZQ_RECORD.
template <class Self>
class RecordRequestBody : public RequestBody {
 public:
  std::string BodyText() const override { return Server::ToText(static_cast<const Self&>(*this)); }
  std::string GetJsonBody() const override {
    return Server::ToJsonText(static_cast<const Self&>(*this));
  }
  nlohmann::ordered_json BodyJson() const override {
    return Server::ToOrderedJson(static_cast<const Self&>(*this));
  }
  nlohmann::ordered_json LogJson() const override {
    nlohmann::ordered_json json = RequestBody::LogJson();
    Server::internal::ForEachField<Self>([&](const auto& field) {
      if (field.secret && json.contains(field.key)) json[field.key] = "***";
      return true;
    });
    return json;
  }
};

}  // namespace zq
