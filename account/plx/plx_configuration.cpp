/*
 * Turns the platform settings into text and stores the address and application id that a login
 * delivers.
 */
#include "account/plx/plx_configuration.h"

namespace zq {

// These names are also sent to the platform as the device type when a guest is associated, so
// changing one changes the request.
std::string EPlatformTypesName(EPlatformTypes type) {
  switch (type) {
    case EPlatformTypes::Phone:
      return "Phone";
    case EPlatformTypes::Tablet:
      return "Tablet";
    case EPlatformTypes::PC:
      return "PC";
  }
  // A value outside the enumerators comes out as its number, for example 7 as "7".
  return std::to_string(static_cast<int32_t>(type));
}

void PlxGeneralConfiguration::SetClientConfig(std::string appId, std::string serverUrl) {
  AppId = std::move(appId);
  ServerUrl = std::move(serverUrl);
}

std::string PlxGeneralConfiguration::ToString() const {
  return "GuestIdStorageKey: " + GuestIdStorageKey + ", ServerStorageKey: " + ServerStorageKey +
         ", PlatformType: " + EPlatformTypesName(PlatformType) + ", AppVersion: " + AppVersion +
         ", UserAgent: " + UserAgent + ", ServerUrl: " + ServerUrl + ", AppId: " + AppId +
         ", ConfigDebug: " + ConfigDebug.ToString() + ", DefaultLanguage: " + DefaultLanguage;
}

}  // namespace zq
