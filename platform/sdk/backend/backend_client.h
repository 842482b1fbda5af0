// The backend service's client operations, as the game calls them.
//
// Every operation takes its request, a success callback and an error callback; exactly one of
// the two runs, later, on the main thread (from the transport's Pump), never inside the call.
// The title id and the session of the last login are kept by the client: operations that need
// a logged-in player fail with ErrorCodes::NotAuthenticated before one.
//
// Two implementations: RestClient speaks the service's HTTP JSON API; LocalBackend answers in
// process from content/server/ and a player store in SQLite.
//
//   client.LoginWithCustomID({.CustomId = "dev-1", .CreateAccount = true},
//                            [](const LoginResult& r) { Use(r.PlayFabId); },
//                            [](const Error& e) { Log(e.ToString()); });
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/backend/error.h"
#include "platform/sdk/backend/models.h"

namespace sdk::backend {

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const Error&)>;

class IBackendClient {
 public:
  virtual ~IBackendClient() = default;

  // The title logins go to; a login request with an empty TitleId takes it.
  virtual void SetTitleId(std::string titleId) = 0;
  virtual const std::string& TitleId() const = 0;

  virtual bool IsClientLoggedIn() const = 0;
  // Forgets the session: the next operation that needs a login fails until a new login.
  virtual void ForgetAllCredentials() = 0;

  virtual void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                        ResultCallback<LoginResult> onSuccess,
                                        ErrorCallback onError) = 0;
  virtual void LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                                    ResultCallback<LoginResult> onSuccess,
                                    ErrorCallback onError) = 0;
  virtual void LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                 ResultCallback<LoginResult> onSuccess, ErrorCallback onError) = 0;
  virtual void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                     ResultCallback<LoginResult> onSuccess,
                                     ErrorCallback onError) = 0;
  virtual void LoginWithFacebook(const LoginWithFacebookRequest& request,
                                 ResultCallback<LoginResult> onSuccess, ErrorCallback onError) = 0;
  virtual void RegisterUser(const RegisterUserRequest& request,
                            ResultCallback<RegisterUserResult> onSuccess,
                            ErrorCallback onError) = 0;

  virtual void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                                   ResultCallback<LinkAndroidDeviceIDResult> onSuccess,
                                   ErrorCallback onError) = 0;
  virtual void LinkIOSDeviceID(const LinkIOSDeviceIDRequest& request,
                               ResultCallback<LinkIOSDeviceIDResult> onSuccess,
                               ErrorCallback onError) = 0;
  virtual void LinkCustomID(const LinkCustomIDRequest& request,
                            ResultCallback<LinkCustomIDResult> onSuccess,
                            ErrorCallback onError) = 0;
  virtual void LinkFacebookAccount(const LinkFacebookAccountRequest& request,
                                   ResultCallback<LinkFacebookAccountResult> onSuccess,
                                   ErrorCallback onError) = 0;

  virtual void UpdateUserTitleDisplayName(
      const UpdateUserTitleDisplayNameRequest& request,
      ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess, ErrorCallback onError) = 0;
  virtual void GetPlayerProfile(const GetPlayerProfileRequest& request,
                                ResultCallback<GetPlayerProfileResult> onSuccess,
                                ErrorCallback onError) = 0;

  virtual void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                  ResultCallback<ExecuteCloudScriptResult> onSuccess,
                                  ErrorCallback onError) = 0;
  virtual void GetContentDownloadUrl(const GetContentDownloadUrlRequest& request,
                                     ResultCallback<GetContentDownloadUrlResult> onSuccess,
                                     ErrorCallback onError) = 0;

  virtual void GetStoreItems(const GetStoreItemsRequest& request,
                             ResultCallback<GetStoreItemsResult> onSuccess,
                             ErrorCallback onError) = 0;
  virtual void GetCatalogItems(const GetCatalogItemsRequest& request,
                               ResultCallback<GetCatalogItemsResult> onSuccess,
                               ErrorCallback onError) = 0;
  virtual void ValidateGooglePlayPurchase(
      const ValidateGooglePlayPurchaseRequest& request,
      ResultCallback<ValidateGooglePlayPurchaseResult> onSuccess, ErrorCallback onError) = 0;
  virtual void ValidateIOSReceipt(const ValidateIOSReceiptRequest& request,
                                  ResultCallback<ValidateIOSReceiptResult> onSuccess,
                                  ErrorCallback onError) = 0;

  virtual void WritePlayerEvent(const WriteClientPlayerEventRequest& request,
                                ResultCallback<WriteEventResponse> onSuccess,
                                ErrorCallback onError) = 0;
  virtual void AndroidDevicePushNotificationRegistration(
      const AndroidDevicePushNotificationRegistrationRequest& request,
      ResultCallback<AndroidDevicePushNotificationRegistrationResult> onSuccess,
      ErrorCallback onError) = 0;
  virtual void RegisterForIOSPushNotification(
      const RegisterForIOSPushNotificationRequest& request,
      ResultCallback<RegisterForIOSPushNotificationResult> onSuccess, ErrorCallback onError) = 0;
};

}  // namespace sdk::backend
