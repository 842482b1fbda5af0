// The embedded backend: IBackendClient answered in process, a frame later, as a network would.
//
// Players live in a SQLite file under the data folder, so a second run continues: a device or
// custom id login creates the player on first use (when the request allows it) and finds the
// same player after. The title's data comes from JSON files under the content folder
// (content/server/ by default; title.json holds the compatible versions and the season).
// Cloud-script functions are handlers registered by name (the game's own live in server/ and are
// registered from app/; this backend has none of its own). A name without a handler gets the
// service's answer for it, a result whose Error is "CloudScriptNotFound", and a handler that
// throws ends with the Error "JavascriptException" and the exception's text.
//
// Answers are queued with the transport's Defer, so they arrive in the transport's next Pump.
// E-mail accounts (RegisterUser, LoginWithEmailAddress) keep only a digest of their password;
// an unknown address answers AccountNotFound, a wrong password InvalidEmailOrPassword.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/http/http_transport.h"
#include "platform/sdk/backend/backend_client.h"
#include "platform/sdk/backend/local_content_host.h"
#include "platform/sdk/backend/local_player_store.h"

namespace sdk::backend {

struct LocalBackendSettings {
  std::filesystem::path dataFolder;                        // holds local_backend.sqlite
  std::filesystem::path contentFolder = "content/server";  // title.json and the other data
  std::string titleId = "LOCAL";
  // The packed content files served by content key (GetContentDownloadUrl); none when empty.
  std::filesystem::path contentFilesFolder;
  // Whether a player seen for the first time starts with the title's pending tutorial chapters.
  // Off, new players start with none (the flow tests that tap through Home in a fixed order);
  // the client's own run turns it on.
  bool newPlayersPlayTutorial = false;
};

class LocalBackend;

// What a cloud-script handler gets.
struct CloudScriptContext {
  LocalBackend& backend;
  const std::string& playFabId;
  const std::string& functionName;
  const Json& args;  // the function's argument (an object; empty when none was sent)
  int64_t nowMillis;
};

// What a handler returns: the function's result, or the script error it ended with.
struct CloudScriptOutcome {
  Json result;
  // The result already written as JSON text; when set it is sent as it stands and `result` is
  // not used (a handler that builds its answer from typed records writes it once, here).
  std::optional<std::string> resultText;
  std::optional<ScriptExecutionError> error;
  std::vector<LogStatement> logs;

  static CloudScriptOutcome Ok(Json result) {
    return {std::move(result), std::nullopt, std::nullopt, {}};
  }
  static CloudScriptOutcome OkText(std::string resultText) {
    return {Json(), std::move(resultText), std::nullopt, {}};
  }
  static CloudScriptOutcome Fail(std::string name, std::string message) {
    return {
        Json(), std::nullopt, ScriptExecutionError{std::move(name), std::move(message), ""}, {}};
  }
};

using CloudScriptHandler = std::function<CloudScriptOutcome(const CloudScriptContext&)>;

// What the check of a Google Play receipt answers: the fulfilment, or the service's error.
struct PurchaseValidationOutcome {
  std::optional<ValidateGooglePlayPurchaseResult> result;
  Error error;

  static PurchaseValidationOutcome Refuse(int32_t code, std::string name, std::string message) {
    return {std::nullopt,
            Error::Make(code, std::move(name), std::move(message), 400, "BadRequest")};
  }
};

// The receipt check of the title: the calling player's id, the request and the time in ms.
using GooglePlayPurchaseValidator = std::function<PurchaseValidationOutcome(
    const std::string& playFabId, const ValidateGooglePlayPurchaseRequest&, int64_t nowMillis)>;
// The same for an App Store receipt (ValidateIOSReceipt).
using IOSReceiptValidator = std::function<PurchaseValidationOutcome(
    const std::string& playFabId, const ValidateIOSReceiptRequest&, int64_t nowMillis)>;

class LocalBackend final : public IBackendClient {
 public:
  // Current UTC time in milliseconds since 1970; without one, base::UtcNow().
  using Clock = std::function<int64_t()>;

  static constexpr const char* kDatabaseFileName = "local_backend.sqlite";

  LocalBackend(LocalBackendSettings settings, engine::IHttpTransport& transport, Clock utcNow);
  ~LocalBackend() override;
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  // False when the player store could not be opened; every operation then fails with
  // InternalServerError. StartupError() tells why (also a title.json that could not be read).
  bool IsReady() const { return store_.IsOpen(); }
  const std::string& StartupError() const { return startupError_; }
  // What opening the player store did to a damaged or emptied file, in one line (see
  // LocalPlayerStore::Notice); empty when it opened as it was.
  const std::string& StartupNotice() const { return store_.Notice(); }

  // Registers the handler of a cloud-script function, replacing an earlier one of that name. A
  // handler answers the calling player's call (CloudScriptContext) with the function's result or
  // the script error it ended with.
  void RegisterFunction(std::string name, CloudScriptHandler handler);
  bool HasFunction(const std::string& name) const { return functions_.contains(name); }
  // The revision of the functions, title.json's "cloudScriptRevision".
  int32_t LiveRevision() const { return liveRevision_; }

  // The check ValidateGooglePlayPurchase runs for the logged-in player (the game server installs
  // it). Without one, every receipt is refused as InvalidReceipt.
  void SetGooglePlayPurchaseValidator(GooglePlayPurchaseValidator validator) {
    googlePlayValidator_ = std::move(validator);
  }
  // The check ValidateIOSReceipt runs; without one, every receipt is refused as InvalidReceipt.
  void SetIOSReceiptValidator(IOSReceiptValidator validator) {
    iosValidator_ = std::move(validator);
  }

  LocalPlayerStore& Store() { return store_; }
  // True when the player is an e-mail account whose password is `password`.
  bool HasPassword(const std::string& playerId, const std::string& password);
  // The address of the player's e-mail account, empty for a player without one.
  std::string EmailOf(const std::string& playerId);
  // The folder title.json and the title's other server files are read from.
  const std::filesystem::path& ContentFolder() const { return settings_.contentFolder; }
  // The folder the backend keeps its store in.
  const std::filesystem::path& DataFolder() const { return settings_.dataFolder; }
  bool NewPlayersPlayTutorial() const { return settings_.newPlayersPlayTutorial; }
  // The transport this backend answers on; in-process services of the game server route here.
  engine::IHttpTransport& Transport() { return transport_; }
  // The parsed content of title.json (an empty object when missing). The document is built on
  // the first call, not at start: the functions a boot calls read the title's text into records
  // (TitleText, TitleDerived), and only the others pay for the whole document.
  const Json& Title() const;
  // The text of title.json as read ("{}" when missing or not an object), for readers that take
  // text.
  const std::string& TitleText() const { return titleText_; }
  // A value the functions derive from the title once (its starting state as records, say),
  // kept for the backend's life: `make()` runs on the first call for the type T only.
  template <class T, class Make>
  const T& TitleDerived(Make make) {
    std::shared_ptr<const void>& slot = titleDerived_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<const T>(make());
    return *static_cast<const T*>(slot.get());
  }
  const std::string& CurrentPlayerId() const { return playFabId_; }
  const std::string& SessionTicket() const { return sessionTicket_; }

  void SetTitleId(std::string titleId) override { settings_.titleId = std::move(titleId); }
  const std::string& TitleId() const override { return settings_.titleId; }
  bool IsClientLoggedIn() const override { return !sessionTicket_.empty(); }
  void ForgetAllCredentials() override;

  void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                ResultCallback<LoginResult> onSuccess,
                                ErrorCallback onError) override;
  void LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                            ResultCallback<LoginResult> onSuccess, ErrorCallback onError) override;
  void LoginWithCustomID(const LoginWithCustomIDRequest& request,
                         ResultCallback<LoginResult> onSuccess, ErrorCallback onError) override;
  void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                             ResultCallback<LoginResult> onSuccess, ErrorCallback onError) override;
  void LoginWithFacebook(const LoginWithFacebookRequest& request,
                         ResultCallback<LoginResult> onSuccess, ErrorCallback onError) override;
  void RegisterUser(const RegisterUserRequest& request,
                    ResultCallback<RegisterUserResult> onSuccess, ErrorCallback onError) override;
  void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                           ResultCallback<LinkAndroidDeviceIDResult> onSuccess,
                           ErrorCallback onError) override;
  void LinkIOSDeviceID(const LinkIOSDeviceIDRequest& request,
                       ResultCallback<LinkIOSDeviceIDResult> onSuccess,
                       ErrorCallback onError) override;
  void LinkCustomID(const LinkCustomIDRequest& request,
                    ResultCallback<LinkCustomIDResult> onSuccess, ErrorCallback onError) override;
  void LinkFacebookAccount(const LinkFacebookAccountRequest& request,
                           ResultCallback<LinkFacebookAccountResult> onSuccess,
                           ErrorCallback onError) override;
  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                  ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                  ErrorCallback onError) override;
  void GetPlayerProfile(const GetPlayerProfileRequest& request,
                        ResultCallback<GetPlayerProfileResult> onSuccess,
                        ErrorCallback onError) override;
  void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                          ResultCallback<ExecuteCloudScriptResult> onSuccess,
                          ErrorCallback onError) override;
  void GetContentDownloadUrl(const GetContentDownloadUrlRequest& request,
                             ResultCallback<GetContentDownloadUrlResult> onSuccess,
                             ErrorCallback onError) override;
  void GetStoreItems(const GetStoreItemsRequest& request,
                     ResultCallback<GetStoreItemsResult> onSuccess, ErrorCallback onError) override;
  void GetCatalogItems(const GetCatalogItemsRequest& request,
                       ResultCallback<GetCatalogItemsResult> onSuccess,
                       ErrorCallback onError) override;
  void ValidateGooglePlayPurchase(const ValidateGooglePlayPurchaseRequest& request,
                                  ResultCallback<ValidateGooglePlayPurchaseResult> onSuccess,
                                  ErrorCallback onError) override;
  void ValidateIOSReceipt(const ValidateIOSReceiptRequest& request,
                          ResultCallback<ValidateIOSReceiptResult> onSuccess,
                          ErrorCallback onError) override;
  void WritePlayerEvent(const WriteClientPlayerEventRequest& request,
                        ResultCallback<WriteEventResponse> onSuccess,
                        ErrorCallback onError) override;
  void AndroidDevicePushNotificationRegistration(
      const AndroidDevicePushNotificationRegistrationRequest& request,
      ResultCallback<AndroidDevicePushNotificationRegistrationResult> onSuccess,
      ErrorCallback onError) override;
  void RegisterForIOSPushNotification(
      const RegisterForIOSPushNotificationRequest& request,
      ResultCallback<RegisterForIOSPushNotificationResult> onSuccess,
      ErrorCallback onError) override;

 private:
  struct Identity {
    const char* kind;
    std::string value;
    const char* origination;
  };
  // An answer: the result, or the error.
  template <class Result>
  struct Answer {
    std::optional<Result> result;
    Error error;
  };
  template <class Result>
  void Reply(Answer<Result> answer, ResultCallback<Result> onSuccess, ErrorCallback onError);
  template <class Result>
  static Answer<Result> Failure(int32_t code, std::string name, std::string message);
  template <class Result>
  std::optional<Answer<Result>> RequireLogin(const char* operation);

  Answer<LoginResult> LogIn(const Identity& identity, bool createAccount,
                            const std::optional<GetPlayerCombinedInfoRequestParams>& info);
  Answer<EmptyResult> LinkIdentity(const Identity& identity, bool force);
  PlayerProfileModel Profile(const LocalPlayer& player,
                             const std::optional<PlayerProfileViewConstraints>& shown) const;
  void LoadContent();

  LocalBackendSettings settings_;
  engine::IHttpTransport& transport_;
  Clock utcNow_;
  LocalPlayerStore store_;
  mutable std::optional<Json> title_;  // built from titleText_ on the first Title()
  std::string titleText_ = "{}";
  std::optional<LocationModel> playerLocation_;    // title.json's "playerLocation"
  std::map<std::string, std::string> storeTexts_;  // title.json's "stores", by store id
  std::map<std::type_index, std::shared_ptr<const void>> titleDerived_;
  int32_t liveRevision_ = 1;
  std::string startupError_;
  std::map<std::string, CloudScriptHandler> functions_;
  GooglePlayPurchaseValidator googlePlayValidator_;
  IOSReceiptValidator iosValidator_;
  std::string playFabId_;
  std::string sessionTicket_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  std::unique_ptr<LocalContentHost> contentHost_;
};

}  // namespace sdk::backend
