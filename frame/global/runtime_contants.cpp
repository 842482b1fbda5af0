/*
 * Resolves the backend title id of an environment and decides whether the running client is new
 * enough for the server. Title ids are looked up in AppSettings on each call, with the built-in
 * table as the fallback. The version check turns both version texts into single numbers, compares
 * them, and stores the outcome in static members that the header's getters return. Until
 * SetCompatibilityVersions has run, the stored result is TOO_LOW.
 */
#include "frame/global/runtime_contants.h"

#include <optional>

#include "frame/global/app_settings.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/device/application.h"

namespace zq {
namespace {

// Built-in title ids, one per environment, in value order; deployments set their own.
constexpr std::string_view kDefaultTitleIds[kServerEnvironmentCount] = {
    "D3A0", "D2A0", "D1A0", "DA00", "C400", "E500", "D4A0", "D5A0", "1A70", "0A10", "0A20", "F00D",
};

// The version number of a "major.minor.patch" text: patch x 10^2 + minor x 10^5 + major x 10^8.
// Parts after the third are ignored; fewer than three parts, or a part that is not a short
// decimal number, give nothing.
std::optional<int64_t> VersionNumber(const std::string& version) {
  int64_t parts[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    size_t end = version.find('.', start);
    if (end == std::string::npos) end = version.size();
    const size_t length = end - start;
    // At most nine digits per part keeps the sum below about 10^17, well inside int64_t. The
    // zero-length case rejects texts such as "1..3" and "1.2.".
    if (length == 0 || length > 9) return std::nullopt;
    int64_t value = 0;
    for (size_t k = start; k < end; ++k) {
      if (version[k] < '0' || version[k] > '9') return std::nullopt;
      value = value * 10 + (version[k] - '0');
    }
    parts[i] = value;
    // The text ended before the third part, as in "1.2".
    if (i < 2 && end == version.size()) return std::nullopt;
    start = end + 1;
  }
  // "1.4.12" gives 1200 + 400000 + 100000000 = 100401200. The numbers sort by major, then minor,
  // then patch while minor and patch stay below 1000.
  return parts[2] * 100 + parts[1] * 100000 + parts[0] * 100000000;
}

}  // namespace

std::string_view RuntimeContants::DefaultTitleId(EServerEnvironment environment) {
  const auto i = static_cast<int32_t>(environment);
  // A value that is no member gives an empty view instead of reading past the table; TitleId then
  // returns an empty string unless a setting exists for that number.
  if (i < 0 || i >= kServerEnvironmentCount) return {};
  return kDefaultTitleIds[i];
}

std::string RuntimeContants::TitleIdSettingKey(EServerEnvironment environment) {
  return "titleId." + EServerEnvironmentName(environment);
}

std::string RuntimeContants::TitleId(EServerEnvironment environment) {
  return AppSettings::Get(TitleIdSettingKey(environment), DefaultTitleId(environment));
}

// Built anew on each call, so it reflects settings loaded or changed since the last one.
std::map<EServerEnvironment, std::string> RuntimeContants::TITLE_IDS() {
  std::map<EServerEnvironment, std::string> ids;
  for (int32_t i = 0; i < kServerEnvironmentCount; ++i) {
    const auto environment = static_cast<EServerEnvironment>(i);
    ids.emplace(environment, TitleId(environment));
  }
  return ids;
}

void RuntimeContants::SetCompatibilityVersions(const std::string& pMin) {
  minVersion_ = pMin;
  clientVersion_ = engine::Application::Version();
  if (minVersion_.empty()) {
    LoggerUtil::Log(LoggerTags::Server,
                    "The server gives no minimum client version: any client version is accepted");
    clientServerCompatibility_ = EClientCompatibilityVersion::OK;
    return;
  }
  const std::optional<int64_t> minimum = VersionNumber(minVersion_);
  const std::optional<int64_t> client = VersionNumber(clientVersion_);
  if (!minimum || !client) {
    LoggerUtil::LogError(LoggerTags::Server,
                         "Version check impossible: minimum \"{0}\", client \"{1}\"", minVersion_,
                         clientVersion_);
    // An unreadable version on either side blocks the client instead of letting it through.
    clientServerCompatibility_ = EClientCompatibilityVersion::TOO_LOW;
    return;
  }
  // Equal versions are accepted, and a client newer than the minimum is also OK; TOO_HIGH is not
  // set here.
  clientServerCompatibility_ =
      *client >= *minimum ? EClientCompatibilityVersion::OK : EClientCompatibilityVersion::TOO_LOW;
}

void RuntimeContants::ResetForTesting() {
  clientServerCompatibility_ = EClientCompatibilityVersion::TOO_LOW;
  minVersion_.clear();
  clientVersion_.clear();
}

}  // namespace zq
