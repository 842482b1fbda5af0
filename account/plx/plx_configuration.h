// PlxConfiguration: how this installation talks to the consent platform, shared by the three
// platform systems (login, privacy policy, consents). The installer fills the settings that are
// known at start (storage keys, device class, version, user agent); every login fills the base
// URL, the application id and the debug switch from the backend's token reply. The client holds
// no platform address of its own.
//
//   PlxConfiguration config;
//   config.GeneralConfiguration.SetClientConfig(appId, serverUrl);
//   std::string language = config.Utils.GetLanguageCode(config);   // "es-ES"
#pragma once

#include <cstdint>
#include <string>

#include "account/plx/plx_utils.h"
#include "records/plx_token_records.h"

namespace zq {

enum class EPlatformTypes : int32_t { Phone = 0, Tablet = 1, PC = 2 };

std::string EPlatformTypesName(EPlatformTypes type);

struct PlxGeneralConfiguration {
  static constexpr const char* DefaultLanguage = "en-US";

  std::string GuestIdStorageKey;
  std::string ServerStorageKey;
  EPlatformTypes PlatformType = EPlatformTypes::Phone;
  std::string AppVersion;
  std::string UserAgent;
  std::string ServerUrl;  // empty until the first login
  std::string AppId;      // empty until the first login
  Server::PlxDebug ConfigDebug;

  void SetClientConfig(std::string appId, std::string serverUrl);
  void SetDebugConfig(const Server::PlxDebug& configDebug) { ConfigDebug = configDebug; }

  // "GuestIdStorageKey: .., ServerStorageKey: .., PlatformType: .., AppVersion: .., UserAgent:
  // .., ServerUrl: .., AppId: .., ConfigDebug: .., DefaultLanguage: .."
  std::string ToString() const;
};

// The URL templates of the platform's calls and their placeholder words. Login names the
// backend's cloud-script method that issues the access token.
struct PlxEndPoints {
  std::string Login = "GetPlxToken";

  static constexpr const char* ServerUrl = "ServerUrl";
  static constexpr const char* GuestId = "GuestId";
  static constexpr const char* AdvertisingId = "AdvertisingId";
  static constexpr const char* AppID = "AppID";
  static constexpr const char* Language = "Language";
  static constexpr const char* Major = "Major";
  static constexpr const char* Minor = "Minor";
  static constexpr const char* ClientCredentials = "client_credentials";
  static constexpr const char* TOKEN_APP_ID_PARAM = "TokenAppID";

  static constexpr const char* RegisterGuestWithId =
      "ServerUrl/api/v1/guests?idClient=AppID&idGuest=GuestId";
  static constexpr const char* RegisterGuest = "ServerUrl/api/v1/guests?idClient=AppID";
  static constexpr const char* AssociateGuestIdToAppId =
      "ServerUrl/api/v1/guests/GuestId/Apps/AppID/AdvertisingId";
  static constexpr const char* UpdateUserData = "ServerUrl/api/v1/guests/GuestId?idClient=AppID";
  static constexpr const char* UserLegalConditions =
      "ServerUrl/api/v1/guests/GuestId/policies?clientId=AppID&policyName=PrivacyPolicy";
  static constexpr const char* VersionOfLastLegalCondition =
      "ServerUrl/api/v1/resources/AppID?resourceFileType=PrivacyPolicy";
  static constexpr const char* LegalCondition =
      "ServerUrl/api/v1/resources/AppID/Major/Minor?resourceFileType=PrivacyPolicy_Language";
  static constexpr const char* GeneralConsents = "ServerUrl/api/v1/consents?language=Language";
  static constexpr const char* AppConsents =
      "ServerUrl/api/v1/consents?language=Language&clientId=AppID";
  static constexpr const char* UserGeneralConsentsState =
      "ServerUrl/api/v1/guests/GuestId/consents";
  static constexpr const char* UserAppConsentsState =
      "ServerUrl/api/v1/guests/GuestId/consents?clientId=AppID";
  static constexpr const char* UserConsentsState = "ServerUrl/api/v1/guests/GuestId/consents";
};

struct PlxConfiguration {
  // Minutes added to the server time to date a policy acceptance.
  static constexpr int32_t SAFETY_MINUTES_TO_REMOVE_ON_LEGAL_CONDITIONS_REQUEST = -5;

  PlxGeneralConfiguration GeneralConfiguration;
  PlxEndPoints EndPoints;
  PlxUtils Utils;

  std::string ToString() const { return GeneralConfiguration.ToString(); }
};

}  // namespace zq
