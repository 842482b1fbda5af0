/*
 * Turns request records into JSON documents, fills result records from JSON documents, and masks
 * credentials in a document so that it can be logged. The ToJson and FromJson overloads are thin
 * fronts for two file-local templates, Write and Read, which follow the field lists declared with
 * the records in models.h, so a change to a record's keys is made there and not here.
 * ParseFunctionResult is a second step after an ExecuteCloudScriptResult has been read, because
 * that record holds the function's answer as unparsed text. Nothing here keeps state between
 * calls.
 */
#include "platform/sdk/backend/models.h"

#include <array>
#include <cctype>
#include <string_view>

namespace sdk::backend {

// Gives string literals, which live for the whole run, so the caller may keep the pointer and must
// not free it. The texts are what the service receives; changing one changes the request.
const char* RevisionOptionName(CloudScriptRevisionOption option) {
  switch (option) {
    case CloudScriptRevisionOption::Live:
      return "Live";
    case CloudScriptRevisionOption::Latest:
      return "Latest";
    case CloudScriptRevisionOption::Specific:
      return "Specific";
  }
  // Reached only by a value outside the enumerators, for example one cast from an integer, so the
  // result is never null. With no default case, a compiler can warn when a new enumerator has no
  // case.
  return "Live";
}

// ---- Requests ----------------------------------------------------------------------------------

namespace {

// One instance is made per request record. Which keys are written is settled by the record's field
// list, not here.
Json Write(const auto& request) {
  return base::json::ToJsonDocument<Json>(request);
}

// Over `out`'s own values: absent keys keep them.
template <class Result>
bool Read(const Json& json, Result& out) {
  // The reader's own status is dropped below, so an array, a text or null has to be refused here,
  // before `out` is touched.
  if (!json.is_object()) return false;
  base::json::DocumentReader<Json> reader(base::json::ReadMode::Lenient);
  (void)reader.Read(json, out);  // lenient: fails only on a top that is not an object
  // True means that the top was an object, not that a field was found: {} gives true and leaves
  // `out` as it was passed in.
  return true;
}

}  // namespace

// Write is visible in this file only, so each record that others turn into a document needs its
// own overload here and its declaration in models.h.
Json ToJson(const PlayerProfileViewConstraints& value) {
  return Write(value);
}
Json ToJson(const GetPlayerCombinedInfoRequestParams& value) {
  return Write(value);
}
Json ToJson(const LoginWithAndroidDeviceIDRequest& value) {
  return Write(value);
}
Json ToJson(const LoginWithIOSDeviceIDRequest& value) {
  return Write(value);
}
Json ToJson(const LoginWithCustomIDRequest& value) {
  return Write(value);
}
Json ToJson(const LoginWithEmailAddressRequest& value) {
  return Write(value);
}
Json ToJson(const LoginWithFacebookRequest& value) {
  return Write(value);
}
Json ToJson(const RegisterUserRequest& value) {
  return Write(value);
}
Json ToJson(const LinkAndroidDeviceIDRequest& value) {
  return Write(value);
}
Json ToJson(const LinkIOSDeviceIDRequest& value) {
  return Write(value);
}
Json ToJson(const LinkCustomIDRequest& value) {
  return Write(value);
}
Json ToJson(const LinkFacebookAccountRequest& value) {
  return Write(value);
}
Json ToJson(const UpdateUserTitleDisplayNameRequest& value) {
  return Write(value);
}
Json ToJson(const GetPlayerProfileRequest& value) {
  return Write(value);
}
Json ToJson(const ExecuteCloudScriptRequest& value) {
  return Write(value);
}
Json ToJson(const GetContentDownloadUrlRequest& value) {
  return Write(value);
}
Json ToJson(const GetStoreItemsRequest& value) {
  return Write(value);
}
Json ToJson(const GetCatalogItemsRequest& value) {
  return Write(value);
}
Json ToJson(const ValidateGooglePlayPurchaseRequest& value) {
  return Write(value);
}
Json ToJson(const ValidateIOSReceiptRequest& value) {
  return Write(value);
}
Json ToJson(const WriteClientPlayerEventRequest& value) {
  return Write(value);
}
Json ToJson(const AndroidDevicePushNotificationRegistrationRequest& value) {
  return Write(value);
}
Json ToJson(const RegisterForIOSPushNotificationRequest& value) {
  return Write(value);
}

// ---- Results -----------------------------------------------------------------------------------

bool FromJson(const Json& json, EmptyResult& out) {
  // With no fields to fill, this only tells whether the answer is an object.
  return Read(json, out);
}
bool FromJson(const Json& json, LocationModel& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, PlayerProfileModel& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, UserTitleInfo& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, UserPrivateAccountInfo& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, UserAccountInfo& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, GetPlayerCombinedInfoResultPayload& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, LoginResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, RegisterUserResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, UpdateUserTitleDisplayNameResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, GetPlayerProfileResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, LogStatement& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, ScriptExecutionError& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, ExecuteCloudScriptResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, GetContentDownloadUrlResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, StoreItem& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, GetStoreItemsResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, CatalogItemBundleInfo& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, CatalogItem& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, GetCatalogItemsResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, ItemInstance& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, PurchaseReceiptFulfillment& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, ValidateGooglePlayPurchaseResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, ValidateIOSReceiptResult& out) {
  return Read(json, out);
}
bool FromJson(const Json& json, WriteEventResponse& out) {
  return Read(json, out);
}

Json ParseFunctionResult(const ExecuteCloudScriptResult& result) {
  if (result.FunctionResult.IsNull()) return Json();
  Json document = internal::ParseJson(result.FunctionResult.Text());
  // A discarded value marks a failed parse and is not an ordinary document, so it becomes null;
  // the caller cannot tell it from an empty result.
  return document.is_discarded() ? Json() : document;
}

// ---- Redaction ---------------------------------------------------------------------------------

namespace {
// Compares whole keys without regard to ASCII case: "sessionticket" matches, "SessionTicketId"
// does not. The array's size is written out, so adding a key means raising the 10 as well.
bool IsSecretKey(std::string_view key) {
  // The device and custom ids are the only credential of their logins.
  static constexpr std::array<std::string_view, 10> kSecretKeys = {
      "Password",     "SessionTicket",   "AccessToken", "AuthenticationToken", "EntityToken",
      "PlayerSecret", "X-Authorization", "CustomId",    "AndroidDeviceId",     "DeviceId"};
  for (std::string_view secret : kSecretKeys) {
    // Also keeps secret[i] in range in the loop below.
    if (key.size() != secret.size()) continue;
    bool same = true;
    for (size_t i = 0; i < key.size() && same; ++i) {
      // tolower is undefined for negative values, which a plain char can hold for the bytes of
      // non-ASCII keys; hence the casts.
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
      // The key alone decides, and the whole value goes, even an object or a list:
      // {"TitleId":"A1","CustomId":"x"} becomes {"TitleId":"A1","CustomId":"***"}.
      copy[it.key()] = IsSecretKey(it.key()) ? Json("***") : RedactSecrets(it.value());
    }
    return copy;
  }
  if (value.is_array()) {
    Json copy = Json::array();
    // Elements have no key of their own, but objects among them are checked again: in
    // [{"DeviceId":"d"}] the "d" is masked.
    for (const Json& element : value) copy.push_back(RedactSecrets(element));
    return copy;
  }
  return value;
}

}  // namespace sdk::backend
