// Request and result records of the backend service's client operations.
//
// Field names are the service's own JSON keys, declared once per record as a field list
// (base/json). Requests are written with ToJson: required fields always, optional ones only when
// set (std::optional engaged, a non-empty text, a non-null document). Results are read with
// FromJson from a document or ReadResultText straight from the answer's text, leniently, since
// the service is known to send some fields in other forms than documented: a missing or
// mistyped field keeps its default, a mistyped list element or map entry is left out. Reading
// never throws; text that is not JSON, or nests deeper than base::json::kMaxDepth, is refused.
// Times are ISO 8601 text; a cloud-script function's result is kept as its JSON text
// (base::json::RawJson) for its reader.
//
// Only the fields the client uses are declared; keys the service adds are ignored.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_writer.h"
#include "base/json/raw_json.h"
#include "base/json/text_reader.h"
#include "base/json/value_reader.h"
#include "platform/sdk/backend/internal/json_io.h"

namespace sdk::backend {

// ---- Shared parts -------------------------------------------------------------------------

struct PlayerProfileViewConstraints {
  // Every switch is written whether true or false, so a constraints object that is sent names all
  // seventeen.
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
  // The field list is all that the JSON code sees of the record. A member left out of it still
  // compiles but is neither written nor read, so a new member needs an entry here too. The
  // member's name is also the JSON key, so renaming a member changes what is sent.
  BASE_JSON_FIELDS(PlayerProfileViewConstraints, BASE_JSON_FIELD(ShowAvatarUrl),
                   BASE_JSON_FIELD(ShowBannedUntil), BASE_JSON_FIELD(ShowCampaignAttributions),
                   BASE_JSON_FIELD(ShowContactEmailAddresses), BASE_JSON_FIELD(ShowCreated),
                   BASE_JSON_FIELD(ShowDisplayName), BASE_JSON_FIELD(ShowExperimentVariants),
                   BASE_JSON_FIELD(ShowLastLogin), BASE_JSON_FIELD(ShowLinkedAccounts),
                   BASE_JSON_FIELD(ShowLocations), BASE_JSON_FIELD(ShowMemberships),
                   BASE_JSON_FIELD(ShowOrigination),
                   BASE_JSON_FIELD(ShowPushNotificationRegistrations),
                   BASE_JSON_FIELD(ShowStatistics), BASE_JSON_FIELD(ShowTags),
                   BASE_JSON_FIELD(ShowTotalValueToDateInUsd), BASE_JSON_FIELD(ShowValuesToDate))
};

// What a login returns besides the session (InfoResultPayload).
struct GetPlayerCombinedInfoRequestParams {
  // Each switch asks for one part of the answer. They are plain fields, so the false ones are
  // written as well once the record itself is sent.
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
  // Left out while disengaged. An engaged one is written even when all its switches are false, so
  // the two cases differ in the request.
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
  BASE_JSON_FIELDS(GetPlayerCombinedInfoRequestParams, BASE_JSON_FIELD(GetCharacterInventories),
                   BASE_JSON_FIELD(GetCharacterList), BASE_JSON_FIELD(GetPlayerProfile),
                   BASE_JSON_FIELD(GetPlayerStatistics), BASE_JSON_FIELD(GetTitleData),
                   BASE_JSON_FIELD(GetUserAccountInfo), BASE_JSON_FIELD(GetUserData),
                   BASE_JSON_FIELD(GetUserInventory), BASE_JSON_FIELD(GetUserReadOnlyData),
                   BASE_JSON_FIELD(GetUserVirtualCurrency),
                   BASE_JSON_OPTIONAL_FIELD(ProfileConstraints))
};

// A place in a player's profile. The texts are empty when the service did not give them.
struct LocationModel {
  std::string City;
  std::string ContinentCode;
  std::string CountryCode;  // two letters, e.g. "ES"
  // Optional because 0 is a real coordinate: a missing latitude must not read as the equator. Test
  // each one before use.
  std::optional<double> Latitude;
  std::optional<double> Longitude;
  BASE_JSON_FIELDS(LocationModel, BASE_JSON_FIELD(City), BASE_JSON_FIELD(ContinentCode),
                   BASE_JSON_FIELD(CountryCode), BASE_JSON_FIELD(Latitude),
                   BASE_JSON_FIELD(Longitude))
};

// The profile part of an answer, used both in a login's info payload and in
// GetPlayerProfileResult. A text that was not sent and one sent empty look the same here.
struct PlayerProfileModel {
  std::string PlayerId;
  std::string TitleId;
  std::string DisplayName;
  std::string Origination;  // login provider name, e.g. "AndroidDevice"; empty when not given
  std::string AvatarUrl;
  std::optional<TimePoint> Created;
  std::optional<TimePoint> LastLogin;
  // Elements of the wrong form are left out, so the list can be shorter than the one sent and its
  // indexes need not match the answer's.
  std::vector<LocationModel> Locations;
  BASE_JSON_FIELDS(PlayerProfileModel, BASE_JSON_FIELD(PlayerId), BASE_JSON_FIELD(TitleId),
                   BASE_JSON_FIELD(DisplayName), BASE_JSON_FIELD(Origination),
                   BASE_JSON_FIELD(AvatarUrl), BASE_JSON_FIELD(Created), BASE_JSON_FIELD(LastLogin),
                   BASE_JSON_FIELD(Locations))
};

// The account's data within this title. Its Origination texts are not those of PlayerProfileModel
// ("Android" here, "AndroidDevice" there), so the two fields cannot be compared directly.
struct UserTitleInfo {
  std::string DisplayName;
  std::string Origination;  // e.g. "Android", "IOS", "CustomId", "Facebook", "Unknown"
  std::optional<TimePoint> Created;
  std::optional<TimePoint> FirstLogin;
  std::optional<TimePoint> LastLogin;
  // The small first letter is part of the JSON key and must stay, unlike the other fields'
  // spelling. A missing flag reads as not banned.
  bool isBanned = false;
  BASE_JSON_FIELDS(UserTitleInfo, BASE_JSON_FIELD(DisplayName), BASE_JSON_FIELD(Origination),
                   BASE_JSON_FIELD(Created), BASE_JSON_FIELD(FirstLogin),
                   BASE_JSON_FIELD(LastLogin), BASE_JSON_FIELD(isBanned))
};

// A record of its own because the address is nested in the JSON, under the PrivateInfo key of the
// account.
struct UserPrivateAccountInfo {
  std::string Email;
  BASE_JSON_FIELDS(UserPrivateAccountInfo, BASE_JSON_FIELD(Email))
};

// The nested parts are optional, and each level has to be tested on the way down. The display name
// after a login, for example, is at InfoResultPayload, AccountInfo, TitleInfo, DisplayName: three
// optionals before the text.
struct UserAccountInfo {
  std::string PlayFabId;
  std::string Username;
  std::optional<TimePoint> Created;
  std::optional<UserTitleInfo> TitleInfo;
  std::optional<UserPrivateAccountInfo> PrivateInfo;
  BASE_JSON_FIELDS(UserAccountInfo, BASE_JSON_FIELD(PlayFabId), BASE_JSON_FIELD(Username),
                   BASE_JSON_FIELD(Created), BASE_JSON_FIELD(TitleInfo),
                   BASE_JSON_FIELD(PrivateInfo))
};

// The counterpart of GetPlayerCombinedInfoRequestParams. Of the ten parts that can be asked for
// there, only the account info and the profile have a field here; switching on another, such as
// GetUserInventory, brings data that is ignored until a field is added for it.
struct GetPlayerCombinedInfoResultPayload {
  std::optional<UserAccountInfo> AccountInfo;
  std::optional<PlayerProfileModel> PlayerProfile;
  BASE_JSON_FIELDS(GetPlayerCombinedInfoResultPayload, BASE_JSON_FIELD(AccountInfo),
                   BASE_JSON_FIELD(PlayerProfile))
};

// For answers that carry nothing the client uses. The empty field list is still needed, so that
// the same reading code accepts this type; the link and push results below are other names for it.
struct EmptyResult {
  BASE_JSON_FIELDS(EmptyResult)
};

// ---- Logins, registration, links, display name, profile ------------------------------------

struct LoginWithAndroidDeviceIDRequest {
  std::string TitleId;  // filled from the client's title id when empty
  // An optional text is left out when empty, so a request without an id lacks the key instead of
  // sending "".
  std::string AndroidDeviceId;
  std::string AndroidDevice;  // device model
  std::string OS;
  // Has three states: unset sends no key and leaves the choice to the service, while false and
  // true are both sent as such.
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
  BASE_JSON_FIELDS(LoginWithAndroidDeviceIDRequest, BASE_JSON_FIELD(TitleId),
                   BASE_JSON_OPTIONAL_FIELD(AndroidDeviceId),
                   BASE_JSON_OPTIONAL_FIELD(AndroidDevice), BASE_JSON_OPTIONAL_FIELD(OS),
                   BASE_JSON_OPTIONAL_FIELD(CreateAccount),
                   BASE_JSON_OPTIONAL_FIELD(InfoRequestParameters))
};

// The same shape as the Android login but with other keys: DeviceId and DeviceModel stand where
// that one has AndroidDeviceId and AndroidDevice. The records cannot share one field list for that
// reason.
struct LoginWithIOSDeviceIDRequest {
  std::string TitleId;
  std::string DeviceId;
  std::string DeviceModel;
  std::string OS;
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
  BASE_JSON_FIELDS(LoginWithIOSDeviceIDRequest, BASE_JSON_FIELD(TitleId),
                   BASE_JSON_OPTIONAL_FIELD(DeviceId), BASE_JSON_OPTIONAL_FIELD(DeviceModel),
                   BASE_JSON_OPTIONAL_FIELD(OS), BASE_JSON_OPTIONAL_FIELD(CreateAccount),
                   BASE_JSON_OPTIONAL_FIELD(InfoRequestParameters))
};

// Logs in by a text id with no password beside it, which is why RedactSecrets masks the CustomId
// key.
struct LoginWithCustomIDRequest {
  std::string TitleId;
  std::string CustomId;
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
  BASE_JSON_FIELDS(LoginWithCustomIDRequest, BASE_JSON_FIELD(TitleId),
                   BASE_JSON_OPTIONAL_FIELD(CustomId), BASE_JSON_OPTIONAL_FIELD(CreateAccount),
                   BASE_JSON_OPTIONAL_FIELD(InfoRequestParameters))
};

// Has no CreateAccount: an e-mail account is made with RegisterUserRequest first. The address and
// password are required fields and are written even when empty.
struct LoginWithEmailAddressRequest {
  std::string TitleId;
  std::string Email;
  std::string Password;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
  BASE_JSON_FIELDS(LoginWithEmailAddressRequest, BASE_JSON_FIELD(TitleId), BASE_JSON_FIELD(Email),
                   BASE_JSON_FIELD(Password), BASE_JSON_OPTIONAL_FIELD(InfoRequestParameters))
};

// The player is identified by the Facebook access token alone; no user id is sent beside it. An
// empty token is left out.
struct LoginWithFacebookRequest {
  std::string TitleId;
  std::string AccessToken;
  std::optional<bool> CreateAccount;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
  BASE_JSON_FIELDS(LoginWithFacebookRequest, BASE_JSON_FIELD(TitleId),
                   BASE_JSON_OPTIONAL_FIELD(AccessToken), BASE_JSON_OPTIONAL_FIELD(CreateAccount),
                   BASE_JSON_OPTIONAL_FIELD(InfoRequestParameters))
};

// Reading succeeds for any JSON object, so a caller has to check that PlayFabId and SessionTicket
// are not empty before it treats the player as logged in. The ticket is a credential, and
// RedactSecrets masks it.
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::optional<TimePoint> LastLoginTime;
  // Disengaged when the answer has no such part, for instance because the login did not ask for
  // one through InfoRequestParameters.
  std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
  BASE_JSON_FIELDS(LoginResult, BASE_JSON_FIELD(PlayFabId), BASE_JSON_FIELD(SessionTicket),
                   BASE_JSON_FIELD(NewlyCreated), BASE_JSON_FIELD(LastLoginTime),
                   BASE_JSON_FIELD(InfoResultPayload))
};

// Registration of an e-mail account.
struct RegisterUserRequest {
  // Unlike in the e-mail login, only TitleId is written always here; the address, password and
  // names are left out when empty.
  std::string TitleId;
  std::string Email;
  std::string Password;
  std::string Username;
  std::string DisplayName;
  // Unset and false are different requests: unset sends no key, false sends the key with false.
  std::optional<bool> RequireBothUsernameAndEmail;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
  BASE_JSON_FIELDS(RegisterUserRequest, BASE_JSON_FIELD(TitleId), BASE_JSON_OPTIONAL_FIELD(Email),
                   BASE_JSON_OPTIONAL_FIELD(Password), BASE_JSON_OPTIONAL_FIELD(Username),
                   BASE_JSON_OPTIONAL_FIELD(DisplayName),
                   BASE_JSON_OPTIONAL_FIELD(RequireBothUsernameAndEmail),
                   BASE_JSON_OPTIONAL_FIELD(InfoRequestParameters))
};

// Gives a session ticket as a login does, but has no fields for the last login time or the info
// payload.
struct RegisterUserResult {
  std::string PlayFabId;
  std::string SessionTicket;
  std::string Username;
  BASE_JSON_FIELDS(RegisterUserResult, BASE_JSON_FIELD(PlayFabId), BASE_JSON_FIELD(SessionTicket),
                   BASE_JSON_FIELD(Username))
};

// Adds a device to a player who already exists, so there is no title id and no CreateAccount. The
// device id is a required field here, written even when empty, while the login request leaves an
// empty one out.
struct LinkAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  std::string AndroidDevice;
  std::string OS;
  // Decides what happens to an id that belongs to another player. The embedded backend's
  // LocalPlayerStore::Link has the same choice: without force the id stays with its player and the
  // outcome is ClaimedByAnother.
  std::optional<bool> ForceLink;
  BASE_JSON_FIELDS(LinkAndroidDeviceIDRequest, BASE_JSON_FIELD(AndroidDeviceId),
                   BASE_JSON_OPTIONAL_FIELD(AndroidDevice), BASE_JSON_OPTIONAL_FIELD(OS),
                   BASE_JSON_OPTIONAL_FIELD(ForceLink))
};
// The iOS counterpart of the record above, with the key names of the iOS login.
struct LinkIOSDeviceIDRequest {
  std::string DeviceId;
  std::string DeviceModel;
  std::string OS;
  std::optional<bool> ForceLink;
  BASE_JSON_FIELDS(LinkIOSDeviceIDRequest, BASE_JSON_FIELD(DeviceId),
                   BASE_JSON_OPTIONAL_FIELD(DeviceModel), BASE_JSON_OPTIONAL_FIELD(OS),
                   BASE_JSON_OPTIONAL_FIELD(ForceLink))
};
// Here too the id is written even when empty; only ForceLink can be left out.
struct LinkCustomIDRequest {
  std::string CustomId;
  std::optional<bool> ForceLink;
  BASE_JSON_FIELDS(LinkCustomIDRequest, BASE_JSON_FIELD(CustomId),
                   BASE_JSON_OPTIONAL_FIELD(ForceLink))
};
// Both fields can be left out, so a request with neither set is written as an empty object. In the
// other link requests the id is always present.
struct LinkFacebookAccountRequest {
  std::string AccessToken;
  std::optional<bool> ForceLink;
  BASE_JSON_FIELDS(LinkFacebookAccountRequest, BASE_JSON_OPTIONAL_FIELD(AccessToken),
                   BASE_JSON_OPTIONAL_FIELD(ForceLink))
};
using LinkAndroidDeviceIDResult = EmptyResult;
using LinkIOSDeviceIDResult = EmptyResult;
using LinkCustomIDResult = EmptyResult;
using LinkFacebookAccountResult = EmptyResult;

// The new name can be refused for being in use; the embedded backend's store, for one, keeps names
// unique and answers Taken.
struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
  BASE_JSON_FIELDS(UpdateUserTitleDisplayNameRequest, BASE_JSON_FIELD(DisplayName))
};
// Has the request's shape but is a type of its own, since requests have ToJson overloads and
// results have FromJson ones.
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
  BASE_JSON_FIELDS(UpdateUserTitleDisplayNameResult, BASE_JSON_FIELD(DisplayName))
};

struct GetPlayerProfileRequest {
  std::string PlayFabId;  // empty: the logged-in player
  // Chooses the parts of the profile wanted; what is not asked for may be missing from the answer
  // and then reads as empty.
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
  BASE_JSON_FIELDS(GetPlayerProfileRequest, BASE_JSON_OPTIONAL_FIELD(PlayFabId),
                   BASE_JSON_OPTIONAL_FIELD(ProfileConstraints))
};
// Disengaged means that the answer had no profile, which is not the same as a profile whose fields
// are empty.
struct GetPlayerProfileResult {
  std::optional<PlayerProfileModel> PlayerProfile;
  BASE_JSON_FIELDS(GetPlayerProfileResult, BASE_JSON_FIELD(PlayerProfile))
};

// ---- Cloud script ----------------------------------------------------------------------------

enum class CloudScriptRevisionOption { Live, Latest, Specific };

// The revision option travels as its name ("Live").
const char* RevisionOptionName(CloudScriptRevisionOption option);
// Writes the option into a document value; `J` can be any type that takes a C string by
// assignment. This function and the two after it stand in the enum's own namespace, where
// templates elsewhere can find them by argument-dependent lookup. They only write: the option is
// used in a request and in no result.
template <class J>
void WriteJsonValue(J& out, CloudScriptRevisionOption option) {
  out = RevisionOptionName(option);
}
// Appends to the text already in `out`, with the quotes: Latest adds "Latest" as a complete JSON
// string.
inline void WriteJsonText(std::string& out, CloudScriptRevisionOption option) {
  base::json::AppendQuoted(out, RevisionOptionName(option));
}
// Appends the bare name without quotes, so what it adds is not a JSON value by itself.
inline void WriteText(std::string& out, CloudScriptRevisionOption option) {
  out += RevisionOptionName(option);
}

// Calls one server function by name. Only FunctionName is always written, so the smallest request
// has that single key.
struct ExecuteCloudScriptRequest {
  std::string FunctionName;
  // Null and an empty object differ: null drops the key, {} is sent as an empty argument.
  Json FunctionParameter;  // the function's argument; left out when null
  std::optional<bool> GeneratePlayStreamEvent;
  std::optional<CloudScriptRevisionOption> RevisionSelection;
  // Belongs with the Specific option, but nothing here ties the two together, so the caller sets
  // both. For revision 7, RevisionSelection is Specific and this is 7, written as
  // "RevisionSelection":"Specific","SpecificRevision":7.
  std::optional<int32_t> SpecificRevision;
  BASE_JSON_FIELDS(ExecuteCloudScriptRequest, BASE_JSON_FIELD(FunctionName),
                   BASE_JSON_OPTIONAL_FIELD(FunctionParameter),
                   BASE_JSON_OPTIONAL_FIELD(GeneratePlayStreamEvent),
                   BASE_JSON_OPTIONAL_FIELD(RevisionSelection),
                   BASE_JSON_OPTIONAL_FIELD(SpecificRevision))
};

// One line logged by the script. Data can have any JSON form and is null when the line carried
// none.
struct LogStatement {
  std::string Level;
  std::string Message;
  Json Data;
  BASE_JSON_FIELDS(LogStatement, BASE_JSON_FIELD(Level), BASE_JSON_FIELD(Message),
                   BASE_JSON_FIELD(Data))
};

// Describes a failure inside the script. It comes within an answer that was itself delivered, so
// it is separate from a failure of the request.
struct ScriptExecutionError {
  std::string Error;  // e.g. "JavascriptException", "CloudScriptNotFound"
  std::string Message;
  std::string StackTrace;
  BASE_JSON_FIELDS(ScriptExecutionError, BASE_JSON_FIELD(Error), BASE_JSON_FIELD(Message),
                   BASE_JSON_FIELD(StackTrace))
};

// An answer can be read without trouble and still report a script that failed, so look at Error
// before using FunctionResult.
struct ExecuteCloudScriptResult {
  std::string FunctionName;
  int32_t Revision = 0;
  // Kept as text so that the reader of the result can parse it straight into its own record.
  // ParseFunctionResult builds a document from it where one is needed, and parses again on each
  // call, so keep the document when it is used more than once.
  base::json::RawJson FunctionResult;  // the result's JSON text; empty when it returned nothing
  bool FunctionResultTooLarge = false;
  // Can hold fewer lines than the answer did, as malformed elements are left out.
  std::vector<LogStatement> Logs;
  bool LogsTooLarge = false;
  double ExecutionTimeSeconds = 0;
  double ProcessorTimeSeconds = 0;
  int64_t MemoryConsumedBytes = 0;
  int32_t APIRequestsIssued = 0;
  int32_t HttpRequestsIssued = 0;
  // Engaged when the answer described a script failure; its being empty is the sign of success,
  // not a non-empty FunctionResult, since a function may return nothing.
  std::optional<ScriptExecutionError> Error;
  BASE_JSON_FIELDS(ExecuteCloudScriptResult, BASE_JSON_FIELD(FunctionName),
                   BASE_JSON_FIELD(Revision), BASE_JSON_FIELD(FunctionResult),
                   BASE_JSON_FIELD(FunctionResultTooLarge), BASE_JSON_FIELD(Logs),
                   BASE_JSON_FIELD(LogsTooLarge), BASE_JSON_FIELD(ExecutionTimeSeconds),
                   BASE_JSON_FIELD(ProcessorTimeSeconds), BASE_JSON_FIELD(MemoryConsumedBytes),
                   BASE_JSON_FIELD(APIRequestsIssued), BASE_JSON_FIELD(HttpRequestsIssued),
                   BASE_JSON_FIELD(Error))
};

// ---- Content, store, catalog, receipts, events, push -------------------------------------------

struct GetContentDownloadUrlRequest {
  // Names the content to fetch. The answer is a URL and not the content itself, so a download
  // takes a second request to that URL.
  std::string Key;
  std::string HttpMethod;  // "GET" or "HEAD"; empty: GET
  std::optional<bool> ThruCDN;
  BASE_JSON_FIELDS(GetContentDownloadUrlRequest, BASE_JSON_FIELD(Key),
                   BASE_JSON_OPTIONAL_FIELD(HttpMethod), BASE_JSON_OPTIONAL_FIELD(ThruCDN))
};
struct GetContentDownloadUrlResult {
  // Stays empty when the answer lacks it, although reading still succeeds; check before
  // downloading.
  std::string URL;
  BASE_JSON_FIELDS(GetContentDownloadUrlResult, BASE_JSON_FIELD(URL))
};

// The store's id is always written. An empty catalog version is left out, which leaves the choice
// of version to the service.
struct GetStoreItemsRequest {
  std::string StoreId;
  std::string CatalogVersion;
  BASE_JSON_FIELDS(GetStoreItemsRequest, BASE_JSON_FIELD(StoreId),
                   BASE_JSON_OPTIONAL_FIELD(CatalogVersion))
};
// One offer in a store: a catalog item's id with the prices of this store, which can differ from
// those in CatalogItem.
struct StoreItem {
  std::string ItemId;
  // Prices by currency code. An entry whose amount cannot be read is left out, so a missing
  // currency means that no price is known, not that the item is free.
  std::map<std::string, uint32_t> VirtualCurrencyPrices;
  std::map<std::string, uint32_t> RealCurrencyPrices;
  // Already a document here, while CatalogItem keeps its CustomData as text that must be parsed
  // first.
  Json CustomData;
  // Unset is not position 0; code that sorts by it has to choose a place for items without one.
  std::optional<uint32_t> DisplayPosition;
  BASE_JSON_FIELDS(StoreItem, BASE_JSON_FIELD(ItemId), BASE_JSON_FIELD(VirtualCurrencyPrices),
                   BASE_JSON_FIELD(RealCurrencyPrices), BASE_JSON_FIELD(CustomData),
                   BASE_JSON_FIELD(DisplayPosition))
};
// The store's marketing block; Metadata is the title's own JSON.
struct StoreMarketingModel {
  std::string Description;
  std::string DisplayName;
  Json Metadata;
  BASE_JSON_FIELDS(StoreMarketingModel, BASE_JSON_FIELD(Description), BASE_JSON_FIELD(DisplayName),
                   BASE_JSON_FIELD(Metadata))
};
// MarketingData is a plain member and not an optional: without that block in the answer its texts
// are empty and its Metadata null, so it can be read without a test.
struct GetStoreItemsResult {
  std::string CatalogVersion;
  std::string StoreId;
  std::vector<StoreItem> Store;
  StoreMarketingModel MarketingData;
  BASE_JSON_FIELDS(GetStoreItemsResult, BASE_JSON_FIELD(CatalogVersion), BASE_JSON_FIELD(StoreId),
                   BASE_JSON_FIELD(Store), BASE_JSON_FIELD(MarketingData))
};

// With no version set, this is written as an empty object.
struct GetCatalogItemsRequest {
  std::string CatalogVersion;
  BASE_JSON_FIELDS(GetCatalogItemsRequest, BASE_JSON_OPTIONAL_FIELD(CatalogVersion))
};
// What a bundle contains: item ids, ids of result tables, and amounts by currency code. Only ids
// are given for the items, so their details have to be looked up among the CatalogItem records.
struct CatalogItemBundleInfo {
  std::vector<std::string> BundledItems;
  std::vector<std::string> BundledResultTables;
  std::map<std::string, uint32_t> BundledVirtualCurrencies;
  BASE_JSON_FIELDS(CatalogItemBundleInfo, BASE_JSON_FIELD(BundledItems),
                   BASE_JSON_FIELD(BundledResultTables), BASE_JSON_FIELD(BundledVirtualCurrencies))
};
// The definition of an item, shared by all copies of it; a copy that a player owns is an
// ItemInstance that refers back by ItemId.
struct CatalogItem {
  std::string ItemId;
  std::string ItemClass;
  std::string CatalogVersion;
  std::string DisplayName;
  std::string Description;
  // Being text, this can be empty or malformed without the item's reading failing; the failure
  // shows only when a caller parses it.
  std::string CustomData;  // JSON text
  std::string ItemImageUrl;
  std::vector<std::string> Tags;
  std::map<std::string, uint32_t> VirtualCurrencyPrices;
  std::map<std::string, uint32_t> RealCurrencyPrices;
  // Disengaged for an item that came without bundle data; test it before looking at the contents.
  std::optional<CatalogItemBundleInfo> Bundle;
  bool IsStackable = false;
  bool IsTradable = false;
  bool IsLimitedEdition = false;
  bool CanBecomeCharacter = false;
  int32_t InitialLimitedEditionCount = 0;
  BASE_JSON_FIELDS(CatalogItem, BASE_JSON_FIELD(ItemId), BASE_JSON_FIELD(ItemClass),
                   BASE_JSON_FIELD(CatalogVersion), BASE_JSON_FIELD(DisplayName),
                   BASE_JSON_FIELD(Description), BASE_JSON_FIELD(CustomData),
                   BASE_JSON_FIELD(ItemImageUrl), BASE_JSON_FIELD(Tags),
                   BASE_JSON_FIELD(VirtualCurrencyPrices), BASE_JSON_FIELD(RealCurrencyPrices),
                   BASE_JSON_FIELD(Bundle), BASE_JSON_FIELD(IsStackable),
                   BASE_JSON_FIELD(IsTradable), BASE_JSON_FIELD(IsLimitedEdition),
                   BASE_JSON_FIELD(CanBecomeCharacter), BASE_JSON_FIELD(InitialLimitedEditionCount))
};
// An element that is not an object is left out, but one that only lacks fields stays with their
// defaults. An item without an id is thus in the list with an empty ItemId, which code that builds
// an index by id has to expect.
struct GetCatalogItemsResult {
  std::vector<CatalogItem> Catalog;
  BASE_JSON_FIELDS(GetCatalogItemsResult, BASE_JSON_FIELD(Catalog))
};

// One owned copy of a catalog item. Two copies of the same item share ItemId and differ in
// ItemInstanceId, so the latter is the key for telling them apart.
struct ItemInstance {
  std::string ItemId;
  std::string ItemInstanceId;
  std::string ItemClass;
  std::string CatalogVersion;
  std::string DisplayName;
  std::string UnitCurrency;
  uint32_t UnitPrice = 0;
  // Unset means that no count was given, and must not be treated as 0 uses left.
  std::optional<int32_t> RemainingUses;
  // A third form of CustomData: texts by key, unlike the document in StoreItem and the JSON text
  // in CatalogItem.
  std::map<std::string, std::string> CustomData;
  std::optional<TimePoint> PurchaseDate;
  // Unset when the answer gave no end; comparing it with the current time needs a test first.
  std::optional<TimePoint> Expiration;
  BASE_JSON_FIELDS(ItemInstance, BASE_JSON_FIELD(ItemId), BASE_JSON_FIELD(ItemInstanceId),
                   BASE_JSON_FIELD(ItemClass), BASE_JSON_FIELD(CatalogVersion),
                   BASE_JSON_FIELD(DisplayName), BASE_JSON_FIELD(UnitCurrency),
                   BASE_JSON_FIELD(UnitPrice), BASE_JSON_FIELD(RemainingUses),
                   BASE_JSON_FIELD(CustomData), BASE_JSON_FIELD(PurchaseDate),
                   BASE_JSON_FIELD(Expiration))
};
// What one validated receipt brought: the items granted and the price recorded for it. The total
// is optional, so an unknown price is not mistaken for a price of 0.
struct PurchaseReceiptFulfillment {
  std::vector<ItemInstance> FulfilledItems;
  std::string RecordedPriceSource;
  std::string RecordedTransactionCurrency;
  std::optional<uint32_t> RecordedTransactionTotal;
  BASE_JSON_FIELDS(PurchaseReceiptFulfillment, BASE_JSON_FIELD(FulfilledItems),
                   BASE_JSON_FIELD(RecordedPriceSource),
                   BASE_JSON_FIELD(RecordedTransactionCurrency),
                   BASE_JSON_FIELD(RecordedTransactionTotal))
};

// Both parts of a Google Play purchase are written always, since the signature can be checked only
// together with the receipt.
struct ValidateGooglePlayPurchaseRequest {
  // The signature covers the exact characters of this text, so pass it on as Google Play gave it;
  // parsing and writing it again can change spacing or key order and make the check fail.
  std::string ReceiptJson;
  std::string Signature;
  std::string CurrencyCode;
  // Optional here, so an unknown price is left out. The iOS request differs: its price is a plain
  // number.
  std::optional<uint32_t> PurchasePrice;
  std::string CatalogVersion;
  BASE_JSON_FIELDS(ValidateGooglePlayPurchaseRequest, BASE_JSON_FIELD(ReceiptJson),
                   BASE_JSON_FIELD(Signature), BASE_JSON_OPTIONAL_FIELD(CurrencyCode),
                   BASE_JSON_OPTIONAL_FIELD(PurchasePrice),
                   BASE_JSON_OPTIONAL_FIELD(CatalogVersion))
};
// The list is empty both when nothing was granted and when the key was missing, as reading
// succeeds in either case.
struct ValidateGooglePlayPurchaseResult {
  std::vector<PurchaseReceiptFulfillment> Fulfillments;
  BASE_JSON_FIELDS(ValidateGooglePlayPurchaseResult, BASE_JSON_FIELD(Fulfillments))
};

// Carries the App Store receipt as one text, with no separate signature as on Google Play.
struct ValidateIOSReceiptRequest {
  std::string ReceiptData;
  std::string CurrencyCode;
  // Signed and always written, so a price that was never set goes out as 0.
  int32_t PurchasePrice = 0;
  std::string CatalogVersion;
  BASE_JSON_FIELDS(ValidateIOSReceiptRequest, BASE_JSON_OPTIONAL_FIELD(ReceiptData),
                   BASE_JSON_OPTIONAL_FIELD(CurrencyCode), BASE_JSON_FIELD(PurchasePrice),
                   BASE_JSON_OPTIONAL_FIELD(CatalogVersion))
};
// The same content as the Google Play result, so code that handles Fulfillments can serve both.
struct ValidateIOSReceiptResult {
  std::vector<PurchaseReceiptFulfillment> Fulfillments;
  BASE_JSON_FIELDS(ValidateIOSReceiptResult, BASE_JSON_FIELD(Fulfillments))
};

// Reports a client event. The name is always written; the caller's own fields go inside Body, not
// beside it.
struct WriteClientPlayerEventRequest {
  std::string EventName;
  Json Body;  // the event's fields; left out when null
  // The time the event happened, for events sent later than they occurred; unset, no time is sent.
  std::optional<TimePoint> Timestamp;
  BASE_JSON_FIELDS(WriteClientPlayerEventRequest, BASE_JSON_FIELD(EventName),
                   BASE_JSON_OPTIONAL_FIELD(Body), BASE_JSON_OPTIONAL_FIELD(Timestamp))
};
// Gives the id that the service assigned to the event; empty when the answer had none.
struct WriteEventResponse {
  std::string EventId;
  BASE_JSON_FIELDS(WriteEventResponse, BASE_JSON_FIELD(EventId))
};

// Registers this device's push token for the player. The confirmation text has a use only when
// SendPushNotificationConfirmation is true, but each is written by its own state, so setting one
// does not bring the other.
struct AndroidDevicePushNotificationRegistrationRequest {
  std::string DeviceToken;
  std::optional<bool> SendPushNotificationConfirmation;
  std::string ConfirmationMessage;
  BASE_JSON_FIELDS(AndroidDevicePushNotificationRegistrationRequest, BASE_JSON_FIELD(DeviceToken),
                   BASE_JSON_OPTIONAL_FIELD(SendPushNotificationConfirmation),
                   BASE_JSON_OPTIONAL_FIELD(ConfirmationMessage))
};
using AndroidDevicePushNotificationRegistrationResult = EmptyResult;

// Has the same fields as the Android registration but stays a separate type, so that each
// platform's operation takes its own request and a token cannot be passed to the wrong one by
// mistake.
struct RegisterForIOSPushNotificationRequest {
  std::string DeviceToken;
  std::optional<bool> SendPushNotificationConfirmation;
  std::string ConfirmationMessage;
  BASE_JSON_FIELDS(RegisterForIOSPushNotificationRequest, BASE_JSON_FIELD(DeviceToken),
                   BASE_JSON_OPTIONAL_FIELD(SendPushNotificationConfirmation),
                   BASE_JSON_OPTIONAL_FIELD(ConfirmationMessage))
};
using RegisterForIOSPushNotificationResult = EmptyResult;

// ---- JSON ------------------------------------------------------------------------------------

// The function's result as a document (null when it returned nothing or is not JSON), for code
// that looks into it; the client's replies read it straight from the text.
Json ParseFunctionResult(const ExecuteCloudScriptResult& result);

// Reads a result record straight from JSON text, leniently (see the top of this file), over
// `out`'s own values. Fails only when the text is not JSON or its top is not an object.
template <class Result>
base::json::JsonStatus ReadResultText(std::string_view text, Result& out) {
  // Builds no document on the way, unlike FromJson. Pass a fresh record unless old values should
  // remain: reading {} over a used LoginResult leaves the earlier session ticket in it and still
  // succeeds.
  return base::json::ReadJsonTextOver(text, out, base::json::ReadMode::Lenient);
}

// Requests go one way, from record to document. The first two are parts of other requests and can
// also be written alone.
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

// Returns false only when `json` is not an object, and then leaves `out` unchanged. Nested records
// are filled through their parent's field list, so a part needs no overload of its own for that:
// StoreMarketingModel has none and is read within GetStoreItemsResult.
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
