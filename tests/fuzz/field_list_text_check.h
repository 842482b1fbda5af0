// The property the field-list text fuzz target checks, shared with the test that runs its seed
// corpus: any bytes read as a reply give a value or an error, never a crash; what was read
// writes out as text that reads back to the same record.
#pragma once

#include <string>
#include <string_view>

#include "records/records.h"

namespace zq::fuzz {

// Empty when the property holds for `text`, else what broke.
template <class T>
std::string CheckFieldListText(std::string_view text) {
  T first;
  const Server::ParseResult read = Server::FromJsonText(text, first);
  if (!read) {
    if (read.Error().message.empty()) return "an error without a message";
    return {};
  }
  const std::string written = Server::ToJsonText(first);
  T second;
  const Server::ParseResult again = Server::FromJsonText(written, second);
  if (!again) return "written text does not read back: " + again.ToString();
  if (Server::ToJsonText(second) != written) return "text read back writes differently";
  const nlohmann::json document = Server::ToJson(first);
  T third;
  if (!Server::FromJson(document, third)) return "the written document does not read back";
  if (Server::ToJsonText(third) != written) return "the document reads back differently";
  return {};
}

inline std::string CheckReplyText(std::string_view text) {
  std::string broken = CheckFieldListText<Server::GetInitialDataResponse>(text);
  if (broken.empty()) broken = CheckFieldListText<Server::ServerResponse>(text);
  return broken;
}

}  // namespace zq::fuzz
