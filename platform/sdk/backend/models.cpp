#include "platform/sdk/backend/models.h"

#include <array>
#include <cctype>
#include <string_view>

namespace sdk::backend {

using internal::Put;
using internal::PutIfSet;
using internal::Read;

namespace {

void PutInfoParams(Json& json, const std::optional<GetPlayerCombinedInfoRequestParams>& params) {
  if (params) json["InfoRequestParameters"] = ToJson(*params);
}

void PutTime(Json& json, const char* key, const std::optional<TimePoint>& time) {
  if (time) json[key] = internal::FormatTime(*time);
}

}  // namespace

const char* RevisionOptionName(CloudScriptRevisionOption option) {
  switch (option) {
    case CloudScriptRevisionOption::Live:
      return "Live";
    case CloudScriptRevisionOption::Latest:
      return "Latest";
    case CloudScriptRevisionOption::Specific:
      return "Specific";
  }
  return "Live";
}

// ---- Requests ----------------------------------------------------------------------------------

Json ToJson(const PlayerProfileViewConstraints& v) {
  Json json = Json::object();
  Put(json, "ShowAvatarUrl", v.ShowAvatarUrl);
  Put(json, "ShowBannedUntil", v.ShowBannedUntil);
  Put(json, "ShowCampaignAttributions", v.ShowCampaignAttributions);
  Put(json, "ShowContactEmailAddresses", v.ShowContactEmailAddresses);
  Put(json, "ShowCreated", v.ShowCreated);
  Put(json, "ShowDisplayName", v.ShowDisplayName);
  Put(json, "ShowExperimentVariants", v.ShowExperimentVariants);
  Put(json, "ShowLastLogin", v.ShowLastLogin);
  Put(json, "ShowLinkedAccounts", v.ShowLinkedAccounts);
  Put(json, "ShowLocations", v.ShowLocations);
  Put(json, "ShowMemberships", v.ShowMemberships);
  Put(json, "ShowOrigination", v.ShowOrigination);
  Put(json, "ShowPushNotificationRegistrations", v.ShowPushNotificationRegistrations);
  Put(json, "ShowStatistics", v.ShowStatistics);
  Put(json, "ShowTags", v.ShowTags);
  Put(json, "ShowTotalValueToDateInUsd", v.ShowTotalValueToDateInUsd);
  Put(json, "ShowValuesToDate", v.ShowValuesToDate);
  return json;
}

Json ToJson(const GetPlayerCombinedInfoRequestParams& v) {
  Json json = Json::object();
  Put(json, "GetCharacterInventories", v.GetCharacterInventories);
  Put(json, "GetCharacterList", v.GetCharacterList);
  Put(json, "GetPlayerProfile", v.GetPlayerProfile);
  Put(json, "GetPlayerStatistics", v.GetPlayerStatistics);
  Put(json, "GetTitleData", v.GetTitleData);
  Put(json, "GetUserAccountInfo", v.GetUserAccountInfo);
  Put(json, "GetUserData", v.GetUserData);
  Put(json, "GetUserInventory", v.GetUserInventory);
  Put(json, "GetUserReadOnlyData", v.GetUserReadOnlyData);
  Put(json, "GetUserVirtualCurrency", v.GetUserVirtualCurrency);
  if (v.ProfileConstraints) json["ProfileConstraints"] = ToJson(*v.ProfileConstraints);
  return json;
}

Json ToJson(const LoginWithAndroidDeviceIDRequest& v) {
  Json json = Json::object();
  Put(json, "TitleId", v.TitleId);
  PutIfSet(json, "AndroidDeviceId", v.AndroidDeviceId);
  PutIfSet(json, "AndroidDevice", v.AndroidDevice);
  PutIfSet(json, "OS", v.OS);
  PutIfSet(json, "CreateAccount", v.CreateAccount);
  PutInfoParams(json, v.InfoRequestParameters);
  return json;
}

Json ToJson(const LoginWithIOSDeviceIDRequest& v) {
  Json json = Json::object();
  Put(json, "TitleId", v.TitleId);
  PutIfSet(json, "DeviceId", v.DeviceId);
  PutIfSet(json, "DeviceModel", v.DeviceModel);
  PutIfSet(json, "OS", v.OS);
  PutIfSet(json, "CreateAccount", v.CreateAccount);
  PutInfoParams(json, v.InfoRequestParameters);
  return json;
}

Json ToJson(const LoginWithCustomIDRequest& v) {
  Json json = Json::object();
  Put(json, "TitleId", v.TitleId);
  PutIfSet(json, "CustomId", v.CustomId);
  PutIfSet(json, "CreateAccount", v.CreateAccount);
  PutInfoParams(json, v.InfoRequestParameters);
  return json;
}

Json ToJson(const LoginWithEmailAddressRequest& v) {
  Json json = Json::object();
  Put(json, "TitleId", v.TitleId);
  Put(json, "Email", v.Email);
  Put(json, "Password", v.Password);
  PutInfoParams(json, v.InfoRequestParameters);
  return json;
}

Json ToJson(const LoginWithFacebookRequest& v) {
  Json json = Json::object();
  Put(json, "TitleId", v.TitleId);
  PutIfSet(json, "AccessToken", v.AccessToken);
  PutIfSet(json, "CreateAccount", v.CreateAccount);
  PutInfoParams(json, v.InfoRequestParameters);
  return json;
}

Json ToJson(const RegisterUserRequest& v) {
  Json json = Json::object();
  Put(json, "TitleId", v.TitleId);
  PutIfSet(json, "Email", v.Email);
  PutIfSet(json, "Password", v.Password);
  PutIfSet(json, "Username", v.Username);
  PutIfSet(json, "DisplayName", v.DisplayName);
  PutIfSet(json, "RequireBothUsernameAndEmail", v.RequireBothUsernameAndEmail);
  PutInfoParams(json, v.InfoRequestParameters);
  return json;
}

Json ToJson(const LinkAndroidDeviceIDRequest& v) {
  Json json = Json::object();
  Put(json, "AndroidDeviceId", v.AndroidDeviceId);
  PutIfSet(json, "AndroidDevice", v.AndroidDevice);
  PutIfSet(json, "OS", v.OS);
  PutIfSet(json, "ForceLink", v.ForceLink);
  return json;
}

Json ToJson(const LinkIOSDeviceIDRequest& v) {
  Json json = Json::object();
  Put(json, "DeviceId", v.DeviceId);
  PutIfSet(json, "DeviceModel", v.DeviceModel);
  PutIfSet(json, "OS", v.OS);
  PutIfSet(json, "ForceLink", v.ForceLink);
  return json;
}

Json ToJson(const LinkCustomIDRequest& v) {
  Json json = Json::object();
  Put(json, "CustomId", v.CustomId);
  PutIfSet(json, "ForceLink", v.ForceLink);
  return json;
}

Json ToJson(const LinkFacebookAccountRequest& v) {
  Json json = Json::object();
  PutIfSet(json, "AccessToken", v.AccessToken);
  PutIfSet(json, "ForceLink", v.ForceLink);
  return json;
}

Json ToJson(const UpdateUserTitleDisplayNameRequest& v) {
  Json json = Json::object();
  Put(json, "DisplayName", v.DisplayName);
  return json;
}

Json ToJson(const GetPlayerProfileRequest& v) {
  Json json = Json::object();
  PutIfSet(json, "PlayFabId", v.PlayFabId);
  if (v.ProfileConstraints) json["ProfileConstraints"] = ToJson(*v.ProfileConstraints);
  return json;
}

Json ToJson(const ExecuteCloudScriptRequest& v) {
  Json json = Json::object();
  Put(json, "FunctionName", v.FunctionName);
  if (!v.FunctionParameter.is_null()) json["FunctionParameter"] = v.FunctionParameter;
  PutIfSet(json, "GeneratePlayStreamEvent", v.GeneratePlayStreamEvent);
  if (v.RevisionSelection) json["RevisionSelection"] = RevisionOptionName(*v.RevisionSelection);
  PutIfSet(json, "SpecificRevision", v.SpecificRevision);
  return json;
}

Json ToJson(const GetContentDownloadUrlRequest& v) {
  Json json = Json::object();
  Put(json, "Key", v.Key);
  PutIfSet(json, "HttpMethod", v.HttpMethod);
  PutIfSet(json, "ThruCDN", v.ThruCDN);
  return json;
}

Json ToJson(const GetStoreItemsRequest& v) {
  Json json = Json::object();
  Put(json, "StoreId", v.StoreId);
  PutIfSet(json, "CatalogVersion", v.CatalogVersion);
  return json;
}

Json ToJson(const GetCatalogItemsRequest& v) {
  Json json = Json::object();
  PutIfSet(json, "CatalogVersion", v.CatalogVersion);
  return json;
}

Json ToJson(const ValidateGooglePlayPurchaseRequest& v) {
  Json json = Json::object();
  Put(json, "ReceiptJson", v.ReceiptJson);
  Put(json, "Signature", v.Signature);
  PutIfSet(json, "CurrencyCode", v.CurrencyCode);
  PutIfSet(json, "PurchasePrice", v.PurchasePrice);
  PutIfSet(json, "CatalogVersion", v.CatalogVersion);
  return json;
}

Json ToJson(const ValidateIOSReceiptRequest& v) {
  Json json = Json::object();
  PutIfSet(json, "ReceiptData", v.ReceiptData);
  PutIfSet(json, "CurrencyCode", v.CurrencyCode);
  Put(json, "PurchasePrice", v.PurchasePrice);
  PutIfSet(json, "CatalogVersion", v.CatalogVersion);
  return json;
}

Json ToJson(const WriteClientPlayerEventRequest& v) {
  Json json = Json::object();
  Put(json, "EventName", v.EventName);
  if (!v.Body.is_null()) json["Body"] = v.Body;
  PutTime(json, "Timestamp", v.Timestamp);
  return json;
}

namespace {
template <class PushRequest>
Json PushToJson(const PushRequest& v) {
  Json json = Json::object();
  Put(json, "DeviceToken", v.DeviceToken);
  PutIfSet(json, "SendPushNotificationConfirmation", v.SendPushNotificationConfirmation);
  PutIfSet(json, "ConfirmationMessage", v.ConfirmationMessage);
  return json;
}
}  // namespace

Json ToJson(const AndroidDevicePushNotificationRegistrationRequest& v) {
  return PushToJson(v);
}
Json ToJson(const RegisterForIOSPushNotificationRequest& v) {
  return PushToJson(v);
}

// ---- Results -----------------------------------------------------------------------------------

bool FromJson(const Json& json, EmptyResult&) {
  return json.is_object();
}

bool FromJson(const Json& json, LocationModel& out) {
  if (!json.is_object()) return false;
  Read(json, "City", out.City);
  Read(json, "ContinentCode", out.ContinentCode);
  Read(json, "CountryCode", out.CountryCode);
  Read(json, "Latitude", out.Latitude);
  Read(json, "Longitude", out.Longitude);
  return true;
}

bool FromJson(const Json& json, PlayerProfileModel& out) {
  if (!json.is_object()) return false;
  Read(json, "PlayerId", out.PlayerId);
  Read(json, "TitleId", out.TitleId);
  Read(json, "DisplayName", out.DisplayName);
  Read(json, "Origination", out.Origination);
  Read(json, "AvatarUrl", out.AvatarUrl);
  Read(json, "Created", out.Created);
  Read(json, "LastLogin", out.LastLogin);
  Read(json, "Locations", out.Locations);
  return true;
}

bool FromJson(const Json& json, UserTitleInfo& out) {
  if (!json.is_object()) return false;
  Read(json, "DisplayName", out.DisplayName);
  Read(json, "Origination", out.Origination);
  Read(json, "Created", out.Created);
  Read(json, "FirstLogin", out.FirstLogin);
  Read(json, "LastLogin", out.LastLogin);
  Read(json, "isBanned", out.isBanned);
  return true;
}

bool FromJson(const Json& json, UserPrivateAccountInfo& out) {
  if (!json.is_object()) return false;
  Read(json, "Email", out.Email);
  return true;
}

bool FromJson(const Json& json, UserAccountInfo& out) {
  if (!json.is_object()) return false;
  Read(json, "PlayFabId", out.PlayFabId);
  Read(json, "Username", out.Username);
  Read(json, "Created", out.Created);
  Read(json, "TitleInfo", out.TitleInfo);
  Read(json, "PrivateInfo", out.PrivateInfo);
  return true;
}

bool FromJson(const Json& json, GetPlayerCombinedInfoResultPayload& out) {
  if (!json.is_object()) return false;
  Read(json, "AccountInfo", out.AccountInfo);
  Read(json, "PlayerProfile", out.PlayerProfile);
  return true;
}

bool FromJson(const Json& json, LoginResult& out) {
  if (!json.is_object()) return false;
  Read(json, "PlayFabId", out.PlayFabId);
  Read(json, "SessionTicket", out.SessionTicket);
  Read(json, "NewlyCreated", out.NewlyCreated);
  Read(json, "LastLoginTime", out.LastLoginTime);
  Read(json, "InfoResultPayload", out.InfoResultPayload);
  return true;
}

bool FromJson(const Json& json, RegisterUserResult& out) {
  if (!json.is_object()) return false;
  Read(json, "PlayFabId", out.PlayFabId);
  Read(json, "SessionTicket", out.SessionTicket);
  Read(json, "Username", out.Username);
  return true;
}

bool FromJson(const Json& json, UpdateUserTitleDisplayNameResult& out) {
  if (!json.is_object()) return false;
  Read(json, "DisplayName", out.DisplayName);
  return true;
}

bool FromJson(const Json& json, GetPlayerProfileResult& out) {
  if (!json.is_object()) return false;
  Read(json, "PlayerProfile", out.PlayerProfile);
  return true;
}

bool FromJson(const Json& json, LogStatement& out) {
  if (!json.is_object()) return false;
  Read(json, "Level", out.Level);
  Read(json, "Message", out.Message);
  Read(json, "Data", out.Data);
  return true;
}

bool FromJson(const Json& json, ScriptExecutionError& out) {
  if (!json.is_object()) return false;
  Read(json, "Error", out.Error);
  Read(json, "Message", out.Message);
  Read(json, "StackTrace", out.StackTrace);
  return true;
}

bool FromJson(const Json& json, ExecuteCloudScriptResult& out) {
  if (!json.is_object()) return false;
  Read(json, "FunctionName", out.FunctionName);
  Read(json, "Revision", out.Revision);
  Read(json, "FunctionResult", out.FunctionResult);
  Read(json, "FunctionResultTooLarge", out.FunctionResultTooLarge);
  Read(json, "Logs", out.Logs);
  Read(json, "LogsTooLarge", out.LogsTooLarge);
  Read(json, "ExecutionTimeSeconds", out.ExecutionTimeSeconds);
  Read(json, "ProcessorTimeSeconds", out.ProcessorTimeSeconds);
  Read(json, "MemoryConsumedBytes", out.MemoryConsumedBytes);
  Read(json, "APIRequestsIssued", out.APIRequestsIssued);
  Read(json, "HttpRequestsIssued", out.HttpRequestsIssued);
  Read(json, "Error", out.Error);
  return true;
}

bool FromJson(const Json& json, GetContentDownloadUrlResult& out) {
  if (!json.is_object()) return false;
  Read(json, "URL", out.URL);
  return true;
}

bool FromJson(const Json& json, StoreItem& out) {
  if (!json.is_object()) return false;
  Read(json, "ItemId", out.ItemId);
  Read(json, "VirtualCurrencyPrices", out.VirtualCurrencyPrices);
  Read(json, "RealCurrencyPrices", out.RealCurrencyPrices);
  Read(json, "CustomData", out.CustomData);
  Read(json, "DisplayPosition", out.DisplayPosition);
  return true;
}

bool FromJson(const Json& json, GetStoreItemsResult& out) {
  if (!json.is_object()) return false;
  Read(json, "CatalogVersion", out.CatalogVersion);
  Read(json, "StoreId", out.StoreId);
  Read(json, "Store", out.Store);
  return true;
}

bool FromJson(const Json& json, CatalogItemBundleInfo& out) {
  if (!json.is_object()) return false;
  Read(json, "BundledItems", out.BundledItems);
  Read(json, "BundledResultTables", out.BundledResultTables);
  Read(json, "BundledVirtualCurrencies", out.BundledVirtualCurrencies);
  return true;
}

bool FromJson(const Json& json, CatalogItem& out) {
  if (!json.is_object()) return false;
  Read(json, "ItemId", out.ItemId);
  Read(json, "ItemClass", out.ItemClass);
  Read(json, "CatalogVersion", out.CatalogVersion);
  Read(json, "DisplayName", out.DisplayName);
  Read(json, "Description", out.Description);
  Read(json, "CustomData", out.CustomData);
  Read(json, "ItemImageUrl", out.ItemImageUrl);
  Read(json, "Tags", out.Tags);
  Read(json, "VirtualCurrencyPrices", out.VirtualCurrencyPrices);
  Read(json, "RealCurrencyPrices", out.RealCurrencyPrices);
  Read(json, "Bundle", out.Bundle);
  Read(json, "IsStackable", out.IsStackable);
  Read(json, "IsTradable", out.IsTradable);
  Read(json, "IsLimitedEdition", out.IsLimitedEdition);
  Read(json, "CanBecomeCharacter", out.CanBecomeCharacter);
  Read(json, "InitialLimitedEditionCount", out.InitialLimitedEditionCount);
  return true;
}

bool FromJson(const Json& json, GetCatalogItemsResult& out) {
  if (!json.is_object()) return false;
  Read(json, "Catalog", out.Catalog);
  return true;
}

bool FromJson(const Json& json, ItemInstance& out) {
  if (!json.is_object()) return false;
  Read(json, "ItemId", out.ItemId);
  Read(json, "ItemInstanceId", out.ItemInstanceId);
  Read(json, "ItemClass", out.ItemClass);
  Read(json, "CatalogVersion", out.CatalogVersion);
  Read(json, "DisplayName", out.DisplayName);
  Read(json, "UnitCurrency", out.UnitCurrency);
  Read(json, "UnitPrice", out.UnitPrice);
  Read(json, "RemainingUses", out.RemainingUses);
  Read(json, "CustomData", out.CustomData);
  Read(json, "PurchaseDate", out.PurchaseDate);
  Read(json, "Expiration", out.Expiration);
  return true;
}

bool FromJson(const Json& json, PurchaseReceiptFulfillment& out) {
  if (!json.is_object()) return false;
  Read(json, "FulfilledItems", out.FulfilledItems);
  Read(json, "RecordedPriceSource", out.RecordedPriceSource);
  Read(json, "RecordedTransactionCurrency", out.RecordedTransactionCurrency);
  Read(json, "RecordedTransactionTotal", out.RecordedTransactionTotal);
  return true;
}

bool FromJson(const Json& json, ValidateGooglePlayPurchaseResult& out) {
  if (!json.is_object()) return false;
  Read(json, "Fulfillments", out.Fulfillments);
  return true;
}

bool FromJson(const Json& json, ValidateIOSReceiptResult& out) {
  if (!json.is_object()) return false;
  Read(json, "Fulfillments", out.Fulfillments);
  return true;
}

bool FromJson(const Json& json, WriteEventResponse& out) {
  if (!json.is_object()) return false;
  Read(json, "EventId", out.EventId);
  return true;
}

// ---- Redaction ---------------------------------------------------------------------------------

namespace {
bool IsSecretKey(std::string_view key) {
  // The device and custom ids are the only credential of their logins.
  static constexpr std::array<std::string_view, 10> kSecretKeys = {
      "Password",     "SessionTicket",   "AccessToken", "AuthenticationToken", "EntityToken",
      "PlayerSecret", "X-Authorization", "CustomId",    "AndroidDeviceId",     "DeviceId"};
  for (std::string_view secret : kSecretKeys) {
    if (key.size() != secret.size()) continue;
    bool same = true;
    for (size_t i = 0; i < key.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(key[i])) ==
             std::tolower(static_cast<unsigned char>(secret[i]));
    }
    if (same) return true;
  }
  return false;
}
}  // namespace

Json RedactSecrets(const Json& value) {
  if (value.is_object()) {
    Json copy = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      copy[it.key()] = IsSecretKey(it.key()) ? Json("***") : RedactSecrets(it.value());
    }
    return copy;
  }
  if (value.is_array()) {
    Json copy = Json::array();
    for (const Json& element : value) copy.push_back(RedactSecrets(element));
    return copy;
  }
  return value;
}

}  // namespace sdk::backend
