/*
 * Answers which versions and season the title declares. The title's text is parsed into a small
 * record of optional fields, each value is checked, and the accepted ones are moved into the
 * response. Each refusal goes through BadTitle, so they share one code and one prefix. The
 * player's state and the request's contents play no part.
 */
#include "server/version/version_functions.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/log/log.h"
#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;
using CompatibilityReply = ServerReply<Server::GetPlayerCompatibilityVersionResponse>;

// Accepts ASCII digits only: an empty text, a sign or a space makes it false.
bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "major.minor", both decimal numbers.
bool IsMajorMinor(std::string_view text) {
  // Splits at the first dot. "1.12" gives "1" and "12" and passes; "1.2.3" leaves "2.3", whose dot
  // is no digit, and "1." leaves an empty part, so both fail.
  const size_t dot = text.find('.');
  return dot != std::string_view::npos && IsNumber(text.substr(0, dot)) &&
         IsNumber(text.substr(dot + 1));
}

CompatibilityReply BadTitle(std::string reason) {
  return CompatibilityReply::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                    "Title data: " + std::move(reason));
}

// What the function reads of title.json.
struct TitleVersions {
  // Optional, so that a key absent from the title can be told from one that is present but empty.
  std::optional<Server::CompatibleVersion> compatibleVersion;
  std::optional<std::string> currentSeason;
  ZQ_RECORD(TitleVersions, ZQ_FIELD(compatibleVersion), ZQ_FIELD(currentSeason))
};

}  // namespace

void VersionFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::GetPlayerCompatibilityVersionRequest,
                           Server::GetPlayerCompatibilityVersionResponse>(
      backend, "GetPlayerCompatibilityVersion", &VersionFunctions::GetPlayerCompatibilityVersion);
}

CompatibilityReply VersionFunctions::GetPlayerCompatibilityVersion(
    const sdk::backend::CloudScriptContext& call,
    const Server::GetPlayerCompatibilityVersionRequest&) {
  // Read from the title's text: a value of the wrong kind is refused with its key path.
  TitleVersions title;
  if (Server::ParseResult read = Server::FromJsonText(call.backend.TitleText(), title); !read) {
    return BadTitle(read.ToString());
  }
  if (!title.compatibleVersion) return BadTitle("compatibleVersion is missing or not an object");
  Server::GetPlayerCompatibilityVersionResponse response;
  // Moved out only after the test above, since dereferencing an empty optional is undefined.
  response.compatibleVersion = std::move(*title.compatibleVersion);
  // A title without a minimum client sets no limit; one it gives must be "major.minor".
  if (response.compatibleVersion.MinClient.empty()) {
    engine::Log::Info("Game server: the title gives no minimum client version (no limit)");
  } else if (!IsMajorMinor(response.compatibleVersion.MinClient)) {
    return BadTitle("compatibleVersion.MinClient '" + response.compatibleVersion.MinClient +
                    "' is not major.minor");
  }
  if (response.compatibleVersion.Assets.empty()) {
    return BadTitle("compatibleVersion.Assets is empty");
  }
  // The presence test comes first, because the second half dereferences the optional.
  if (!title.currentSeason || title.currentSeason->empty()) {
    return BadTitle("currentSeason is missing or not a text");
  }
  response.currentSeason = std::move(*title.currentSeason);
  return response;
}

}  // namespace zq
