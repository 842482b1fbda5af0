// Request and result records of the backend service's client operations.
//
// Field names are the service's own JSON keys. Requests are written with ToJson: required
// fields always, optional ones only when set (std::optional engaged, or a non-empty text).
// Results are read with FromJson, which never throws: a missing or mistyped field keeps its
// default; it returns false only when the value is not a JSON object.
//
// Only the fields the client uses are declared; keys the service adds are ignored.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/backend/internal/json_io.h"

namespace sdk::backend {

// ---- Shared parts -------------------------------------------------------------------------

struct PlayerProfileViewConstraints {
  bool ShowAvatarUrl = false;
  bool ShowBannedUntil = false;
  bool ShowCampaignAttributions = false;
  bool ShowContactEmailAddresses = false;
  bool ShowCreated = false;
  bool ShowDisplayName = false;
  bool ShowExperimentVariants = false;
  bool ShowLastLogin = false;
  bool ShowLinkedAccounts = false;
  bool ShowLocations = false;
  bool ShowMemberships = false;
  bool ShowOrigination = false;
  bool ShowPushNotificationRegistrations = false;
  bool ShowStatistics = false;
  bool ShowTags = false;
  bool ShowTotalValueToDateInUsd = false;
  bool ShowValuesToDate = false;
};

// What a login returns besides the session (InfoResultPayload).
struct GetPlayerCombinedInfoRequestParams {
  bool GetCharacterInventories = false;
  bool GetCharacterList = false;
  bool GetPlayerProfile = false;
  bool GetPlayerStatistics = false;
  bool GetTitleData = false;
  bool GetUserAccountInfo = false;
  bool GetUserData = false;
  bool GetUserInventory = false;
  bool GetUserReadOnlyData = false;
  bool GetUserVirtualCurrency = false;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};

struct LocationModel {
  std::string City;
  std::string ContinentCode;
  std::string CountryCode;  // two letters, e.g. "ES"
  std::optional<double> Latitude;
  std::optional<double> Longitude;
};

struct PlayerProfileModel {
  std::string PlayerId;
  std::string TitleId;
  std::string DisplayName;
  std::string Origination;  // login provider name, e.g. "AndroidDevice"; empty when not given
  std::string AvatarUrl;
  std::optional<TimePoint> Created;
  std::optional<TimePoint> LastLogin;
  std::vector<LocationModel> Locations;
};

struct UserTitleInfo {
  std::string DisplayName;
  std::string Origination;  // e.g. "Android", "IOS", "CustomId", "Facebook", "Unknown"
  std::optional<TimePoint> Created;
  std::optional<TimePoint> FirstLogin;
  std::optional<TimePoint> LastLogin;
  bool isBanned = false;
};

struct UserPrivateAccountInfo {
  std::string Email;
};

struct UserAccountInfo {
  std::string PlayFabId;
  std::string Username;
  std::optional<TimePoint> Created;
  std::optional<UserTitleInfo> TitleInfo;
  std::optional<UserPrivateAccountInfo> PrivateInfo;
};

struct GetPlayerCombinedInfoResultPayload {
  std::optional<UserAccountInfo> AccountInfo;
  std::optional<PlayerProfileModel> PlayerProfile;
};

struct EmptyResult {};

// ---- Logins, registration, links, display name, profile ------------------------------------

struct LoginWithAndroidDeviceIDRequest {
  std::string TitleId;  // filled from the client's title id when empty
  std::string AndroidDeviceId;
  std::string AndroidDevice;  // device model
  std::string OS;
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithIOSDeviceIDRequest {
  std::string TitleId;
  std::string DeviceId;
  std::string DeviceModel;
  std::string OS;
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithCustomIDRequest {
  std::string TitleId;
  std::string CustomId;
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithEmailAddressRequest {
  std::string TitleId;
  std::string Email;
  std::string Password;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithFacebookRequest {
  std::string TitleId;
  std::string AccessToken;
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::optional<TimePoint> LastLoginTime;
  std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
};

// Registration of an e-mail account.
struct RegisterUserRequest {
  std::string TitleId;
  std::string Email;
  std::string Password;
  std::string Username;
  std::string DisplayName;
  std::optional<bool> RequireBothUsernameAndEmail;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct RegisterUserResult {
  std::string PlayFabId;
  std::string SessionTicket;
  std::string Username;
};

struct LinkAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  std::string AndroidDevice;
  std::string OS;
  std::optional<bool> ForceLink;
};
struct LinkIOSDeviceIDRequest {
  std::string DeviceId;
  std::string DeviceModel;
  std::string OS;
  std::optional<bool> ForceLink;
};
struct LinkCustomIDRequest {
  std::string CustomId;
  std::optional<bool> ForceLink;
};
struct LinkFacebookAccountRequest {
  std::string AccessToken;
  std::optional<bool> ForceLink;
};
using LinkAndroidDeviceIDResult = EmptyResult;
using LinkIOSDeviceIDResult = EmptyResult;
using LinkCustomIDResult = EmptyResult;
using LinkFacebookAccountResult = EmptyResult;

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

struct GetPlayerProfileRequest {
  std::string PlayFabId;  // empty: the logged-in player
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};
struct GetPlayerProfileResult {
  std::optional<PlayerProfileModel> PlayerProfile;
};

// ---- Cloud script ----------------------------------------------------------------------------

enum class CloudScriptRevisionOption { Live, Latest, Specific };

struct ExecuteCloudScriptRequest {
  std::string FunctionName;
  Json FunctionParameter;  // the function's argument; left out when null
  std::optional<bool> GeneratePlayStreamEvent;
  std::optional<CloudScriptRevisionOption> RevisionSelection;
  std::optional<int32_t> SpecificRevision;
};

struct LogStatement {
  std::string Level;
  std::string Message;
  Json Data;
};

struct ScriptExecutionError {
  std::string Error;  // e.g. "JavascriptException", "CloudScriptNotFound"
  std::string Message;
  std::string StackTrace;
};

struct ExecuteCloudScriptResult {
  std::string FunctionName;
  int32_t Revision = 0;
  Json FunctionResult;  // null when the function returned nothing
  bool FunctionResultTooLarge = false;
  std::vector<LogStatement> Logs;
  bool LogsTooLarge = false;
  double ExecutionTimeSeconds = 0;
  double ProcessorTimeSeconds = 0;
  int64_t MemoryConsumedBytes = 0;
  int32_t APIRequestsIssued = 0;
  int32_t HttpRequestsIssued = 0;
  std::optional<ScriptExecutionError> Error;
};

// ---- Content, store, catalog, receipts, events, push -------------------------------------------

struct GetContentDownloadUrlRequest {
  std::string Key;
  std::string HttpMethod;  // "GET" or "HEAD"; empty: GET
  std::optional<bool> ThruCDN;
};
struct GetContentDownloadUrlResult {
  std::string URL;
};

struct GetStoreItemsRequest {
  std::string StoreId;
  std::string CatalogVersion;
};
struct StoreItem {
  std::string ItemId;
  std::map<std::string, uint32_t> VirtualCurrencyPrices;
  std::map<std::string, uint32_t> RealCurrencyPrices;
  Json CustomData;
  std::optional<uint32_t> DisplayPosition;
};
struct GetStoreItemsResult {
  std::string CatalogVersion;
  std::string StoreId;
  std::vector<StoreItem> Store;
};

struct GetCatalogItemsRequest {
  std::string CatalogVersion;
};
struct CatalogItemBundleInfo {
  std::vector<std::string> BundledItems;
  std::vector<std::string> BundledResultTables;
  std::map<std::string, uint32_t> BundledVirtualCurrencies;
};
struct CatalogItem {
  std::string ItemId;
  std::string ItemClass;
  std::string CatalogVersion;
  std::string DisplayName;
  std::string Description;
  std::string CustomData;  // JSON text
  std::string ItemImageUrl;
  std::vector<std::string> Tags;
  std::map<std::string, uint32_t> VirtualCurrencyPrices;
  std::map<std::string, uint32_t> RealCurrencyPrices;
  std::optional<CatalogItemBundleInfo> Bundle;
  bool IsStackable = false;
  bool IsTradable = false;
  bool IsLimitedEdition = false;
  bool CanBecomeCharacter = false;
  int32_t InitialLimitedEditionCount = 0;
};
struct GetCatalogItemsResult {
  std::vector<CatalogItem> Catalog;
};

struct ItemInstance {
  std::string ItemId;
  std::string ItemInstanceId;
  std::string ItemClass;
  std::string CatalogVersion;
  std::string DisplayName;
  std::string UnitCurrency;
  uint32_t UnitPrice = 0;
  std::optional<int32_t> RemainingUses;
  std::map<std::string, std::string> CustomData;
  std::optional<TimePoint> PurchaseDate;
  std::optional<TimePoint> Expiration;
};
struct PurchaseReceiptFulfillment {
  std::vector<ItemInstance> FulfilledItems;
  std::string RecordedPriceSource;
  std::string RecordedTransactionCurrency;
  std::optional<uint32_t> RecordedTransactionTotal;
};

struct ValidateGooglePlayPurchaseRequest {
  std::string ReceiptJson;
  std::string Signature;
  std::string CurrencyCode;
  std::optional<uint32_t> PurchasePrice;
  std::string CatalogVersion;
};
struct ValidateGooglePlayPurchaseResult {
  std::vector<PurchaseReceiptFulfillment> Fulfillments;
};

struct ValidateIOSReceiptRequest {
  std::string ReceiptData;
  std::string CurrencyCode;
  int32_t PurchasePrice = 0;
  std::string CatalogVersion;
};
struct ValidateIOSReceiptResult {
  std::vector<PurchaseReceiptFulfillment> Fulfillments;
};

struct WriteClientPlayerEventRequest {
  std::string EventName;
  Json Body;  // the event's fields; left out when null
  std::optional<TimePoint> Timestamp;
};
struct WriteEventResponse {
  std::string EventId;
};

struct AndroidDevicePushNotificationRegistrationRequest {
  std::string DeviceToken;
  std::optional<bool> SendPushNotificationConfirmation;
  std::string ConfirmationMessage;
};
using AndroidDevicePushNotificationRegistrationResult = EmptyResult;

struct RegisterForIOSPushNotificationRequest {
  std::string DeviceToken;
  std::optional<bool> SendPushNotificationConfirmation;
  std::string ConfirmationMessage;
};
using RegisterForIOSPushNotificationResult = EmptyResult;

// ---- JSON ------------------------------------------------------------------------------------

const char* RevisionOptionName(CloudScriptRevisionOption option);

Json ToJson(const PlayerProfileViewConstraints& value);
Json ToJson(const GetPlayerCombinedInfoRequestParams& value);
Json ToJson(const LoginWithAndroidDeviceIDRequest& value);
Json ToJson(const LoginWithIOSDeviceIDRequest& value);
Json ToJson(const LoginWithCustomIDRequest& value);
Json ToJson(const LoginWithEmailAddressRequest& value);
Json ToJson(const LoginWithFacebookRequest& value);
Json ToJson(const RegisterUserRequest& value);
Json ToJson(const LinkAndroidDeviceIDRequest& value);
Json ToJson(const LinkIOSDeviceIDRequest& value);
Json ToJson(const LinkCustomIDRequest& value);
Json ToJson(const LinkFacebookAccountRequest& value);
Json ToJson(const UpdateUserTitleDisplayNameRequest& value);
Json ToJson(const GetPlayerProfileRequest& value);
Json ToJson(const ExecuteCloudScriptRequest& value);
Json ToJson(const GetContentDownloadUrlRequest& value);
Json ToJson(const GetStoreItemsRequest& value);
Json ToJson(const GetCatalogItemsRequest& value);
Json ToJson(const ValidateGooglePlayPurchaseRequest& value);
Json ToJson(const ValidateIOSReceiptRequest& value);
Json ToJson(const WriteClientPlayerEventRequest& value);
Json ToJson(const AndroidDevicePushNotificationRegistrationRequest& value);
Json ToJson(const RegisterForIOSPushNotificationRequest& value);

bool FromJson(const Json& json, EmptyResult& out);
bool FromJson(const Json& json, LocationModel& out);
bool FromJson(const Json& json, PlayerProfileModel& out);
bool FromJson(const Json& json, UserTitleInfo& out);
bool FromJson(const Json& json, UserPrivateAccountInfo& out);
bool FromJson(const Json& json, UserAccountInfo& out);
bool FromJson(const Json& json, GetPlayerCombinedInfoResultPayload& out);
bool FromJson(const Json& json, LoginResult& out);
bool FromJson(const Json& json, RegisterUserResult& out);
bool FromJson(const Json& json, UpdateUserTitleDisplayNameResult& out);
bool FromJson(const Json& json, GetPlayerProfileResult& out);
bool FromJson(const Json& json, LogStatement& out);
bool FromJson(const Json& json, ScriptExecutionError& out);
bool FromJson(const Json& json, ExecuteCloudScriptResult& out);
bool FromJson(const Json& json, GetContentDownloadUrlResult& out);
bool FromJson(const Json& json, StoreItem& out);
bool FromJson(const Json& json, GetStoreItemsResult& out);
bool FromJson(const Json& json, CatalogItemBundleInfo& out);
bool FromJson(const Json& json, CatalogItem& out);
bool FromJson(const Json& json, GetCatalogItemsResult& out);
bool FromJson(const Json& json, ItemInstance& out);
bool FromJson(const Json& json, PurchaseReceiptFulfillment& out);
bool FromJson(const Json& json, ValidateGooglePlayPurchaseResult& out);
bool FromJson(const Json& json, ValidateIOSReceiptResult& out);
bool FromJson(const Json& json, WriteEventResponse& out);

// A copy of a request or answer that is safe to log: the values of passwords, session tickets,
// access tokens and the device and custom ids that log players in are replaced by "***", at any
// depth.
Json RedactSecrets(const Json& value);

}  // namespace sdk::backend
