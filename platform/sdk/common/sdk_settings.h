// sdk::SdkSettings: the keys and identifiers the vendor SDKs start with, one section per SDK,
// read from the built-in resource "Settings/SdkSettings". They are deployment settings, not
// constants of the code: a build for another title or store changes the asset, not the code.
//
// JSON form (every section and key optional; absent ones keep the defaults below, which are
// empty: an SDK given an empty key refuses to start, with a log line):
//   {"Attribution": {"DeveloperKey": "...", "AppleAppId": "...", "IsDebug": false},
//    "CrashReporting": {"AppSecret": "..."},
//    "LiveOps": {"PackageIdentifier": "...", "AccessToken": "..."},
//    "Ads": {"AppKey": "...", "TestMode": false},
//    "Purchases": {"Store": "GooglePlay", "PackageName": "...",
//                  "Products": [{"Id": "...", "Price": "0.99", "Currency": "EUR",
//                                "PriceText": "0,99 €", "Title": "..."}]},
//    "Social": {"AppId": "...", "ClientToken": "..."},
//    "Push": {"SenderId": "..."}}
//
// Keys, secrets and tokens are secret fields: base::json::ToText shows them as hidden, and no
// stand-in writes them to a log line.
//
//   auto settings = sdk::SdkSettings::Load();   // from the current engine's resources
//   if (!settings) engine::Log::Error(settings.Error().ToString());
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_error.h"

namespace sdk {

// The attribution SDK: its developer key (22 letters and digits), the iOS store id, debug mode.
struct AttributionSettings {
  std::string DeveloperKey;
  std::string AppleAppId;
  bool IsDebug = false;
  BASE_JSON_FIELDS(AttributionSettings, BASE_JSON_SECRET_FIELD(DeveloperKey),
                   BASE_JSON_FIELD(AppleAppId), BASE_JSON_FIELD(IsDebug))
};

// The crash-reporting hub (crashes and its tracked events): the application secret.
struct CrashReportingSettings {
  std::string AppSecret;
  BASE_JSON_FIELDS(CrashReportingSettings, BASE_JSON_SECRET_FIELD(AppSecret))
};

// The live-operations SDK: the store package identifier and its access token (a JSON Web
// Token).
struct LiveOpsSettings {
  std::string PackageIdentifier;
  std::string AccessToken;
  BASE_JSON_FIELDS(LiveOpsSettings, BASE_JSON_FIELD(PackageIdentifier),
                   BASE_JSON_SECRET_FIELD(AccessToken))
};

// The rewarded-video SDK: the application key (48 hexadecimal digits) and its test mode.
struct AdsSettings {
  std::string AppKey;
  bool TestMode = false;
  BASE_JSON_FIELDS(AdsSettings, BASE_JSON_SECRET_FIELD(AppKey), BASE_JSON_FIELD(TestMode))
};

// One product the local store sells: its id, its price as decimal text in its currency, the
// price as the store shows it and its title.
struct StoreProductSettings {
  std::string Id;
  std::string Price;
  std::string Currency;
  std::string PriceText;
  std::string Title;
  BASE_JSON_FIELDS(StoreProductSettings, BASE_JSON_FIELD(Id), BASE_JSON_FIELD(Price),
                   BASE_JSON_FIELD(Currency), BASE_JSON_FIELD(PriceText), BASE_JSON_FIELD(Title))
};

// The store purchases: the store's name, the package name written into receipts, and the local
// store's products. The key receipts are signed with is the store's own, never a setting here.
struct PurchasesSettings {
  std::string Store = "GooglePlay";
  std::string PackageName;
  std::vector<StoreProductSettings> Products;
  BASE_JSON_FIELDS(PurchasesSettings, BASE_JSON_FIELD(Store), BASE_JSON_FIELD(PackageName),
                   BASE_JSON_FIELD(Products))
};

// The social login SDK: the application id and client token.
struct SocialSettings {
  std::string AppId;
  std::string ClientToken;
  BASE_JSON_FIELDS(SocialSettings, BASE_JSON_FIELD(AppId), BASE_JSON_SECRET_FIELD(ClientToken))
};

// The push messaging SDK: the sender id its device tokens are issued for.
struct PushSettings {
  std::string SenderId;
  BASE_JSON_FIELDS(PushSettings, BASE_JSON_FIELD(SenderId))
};

struct SdkSettings {
  static constexpr std::string_view kResourcePath = "Settings/SdkSettings";

  AttributionSettings Attribution;
  CrashReportingSettings CrashReporting;
  LiveOpsSettings LiveOps;
  AdsSettings Ads;
  PurchasesSettings Purchases;
  SocialSettings Social;
  PushSettings Push;
  BASE_JSON_FIELDS(SdkSettings, BASE_JSON_FIELD(Attribution), BASE_JSON_FIELD(CrashReporting),
                   BASE_JSON_FIELD(LiveOps), BASE_JSON_FIELD(Ads), BASE_JSON_FIELD(Purchases),
                   BASE_JSON_FIELD(Social), BASE_JSON_FIELD(Push))

  // Reads the JSON form; an error names the key path of the first wrong value.
  static base::json::JsonResult<SdkSettings> FromJson(std::string_view text);
  // Reads the resource kResourcePath of the current engine; a missing resource is an error.
  static base::json::JsonResult<SdkSettings> Load();
};

}  // namespace sdk
