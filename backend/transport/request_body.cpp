/*
 * Derives the log forms of a body from BodyJson: LogJson redacts it, and GetDictionaryBody
 * flattens that redacted object into text fields.
 */
#include "backend/transport/request_body.h"

#include "platform/sdk/backend/models.h"

namespace zq {

std::string RequestBody::GetJsonBody() const {
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  return BodyJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

base::OrderedMap<std::string, std::string> RequestBody::GetDictionaryBody() const {
  base::OrderedMap<std::string, std::string> fields;
  const nlohmann::ordered_json redacted = LogJson();
  if (!redacted.is_object()) return fields;
  for (auto it = redacted.begin(); it != redacted.end(); ++it) {
    // Strings are stored without JSON quotes and other values as JSON text: "abc" gives abc, 5
    // gives 5.
    fields.insert(
        {it.key(),
         it.value().is_string()
             ? it.value().get<std::string>()
             : it.value().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)});
  }
  return fields;
}

nlohmann::ordered_json RequestBody::LogJson() const {
  return sdk::backend::RedactSecrets(BodyJson());
}

const std::shared_ptr<const EmptyRequestBody>& EmptyRequestBody::Instance() {
  static const std::shared_ptr<const EmptyRequestBody> instance =
      std::make_shared<EmptyRequestBody>();
  return instance;
}

}  // namespace zq
