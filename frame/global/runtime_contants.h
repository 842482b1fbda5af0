// RuntimeContants: process-wide values of the running client: the platform name, the backend
// title id of each environment, and the result of the last client/server version check.
//
//   RuntimeContants::SetCompatibilityVersions(response.minVersion);
//   if (RuntimeContants::ClientServerCompatibility() == EClientCompatibilityVersion::TOO_LOW) ...
//
// Title ids are deployment settings: each is read from AppSettings under "titleId.<environment
// name>" (for example "titleId.Pro", or the variable ZQ_TITLEID_PRO), with a built-in default
// per environment. They are never logged.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frame/global/global_values.h"

namespace zq {

class RuntimeContants {
 public:
  enum class EClientCompatibilityVersion : int32_t { TOO_LOW = 0, OK = 1, TOO_HIGH = 2 };

  static constexpr std::string_view PlatformName = "Android";

  // The title id of one environment, and of all twelve.
  static std::string TitleId(EServerEnvironment environment);
  static std::map<EServerEnvironment, std::string> TITLE_IDS();
  // The settings key of an environment's title id.
  static std::string TitleIdSettingKey(EServerEnvironment environment);
  // The built-in default title id of an environment.
  static std::string_view DefaultTitleId(EServerEnvironment environment);

  static EClientCompatibilityVersion ClientServerCompatibility() {
    return clientServerCompatibility_;
  }
  static const std::string& MinVersion() { return minVersion_; }
  static const std::string& ClientVersion() { return clientVersion_; }

  // Stores the server's minimum version and the engine's application version, and sets the
  // compatibility: OK when the client's version number is at least the minimum's, else
  // TOO_LOW. A version that is not at least three dot-separated numbers (the server's or the
  // client's) cannot be compared: it is logged and gives TOO_LOW. An empty minimum is no limit
  // (OK, logged).
  static void SetCompatibilityVersions(const std::string& pMin);

  // Before the first check (tests).
  static void ResetForTesting();

 private:
  static inline EClientCompatibilityVersion clientServerCompatibility_ =
      EClientCompatibilityVersion::TOO_LOW;
  static inline std::string minVersion_;
  static inline std::string clientVersion_;
};

}  // namespace zq
