// IBackendClient over the backend service's public HTTP JSON API.
//
// Each operation is a POST of its request as JSON to <base URL>/Client/<Operation>. The base
// URL is a setting; a "{titleId}" in it is replaced by the title id, which gives the service's
// own shape "https://{titleId}.<service host>". After a login the session ticket goes in the
// X-Authorization header of every operation that needs it. Answers are read from the
// service's envelope: {"code": 200, "status": "OK", "data": {...}} on success, and on failure
// {"code", "status", "error", "errorCode", "errorMessage", "errorDetails"}, which becomes the
// Error. No answer at all (time-out, refused connection) is ErrorCodes::ServiceUnavailable with
// HttpCode 0, the code the web request system retries.
//
// Redirects are not followed: a 3xx is an error answer (UnknownError with its HTTP code). An
// answer is capped at kMaxAnswerBytes, as received and unpacked; past it the call fails with
// ConnectionError "AnswerTooLarge", which is not retried.
//
// The session ticket, passwords and tokens never reach the log: request lines go through
// engine::DescribeForLog and bodies through RedactSecrets.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/http/http_transport.h"
#include "platform/sdk/backend/backend_client.h"

namespace sdk::backend {

struct RestClientSettings {
  std::string titleId;
  std::string baseUrl;  // e.g. "https://{titleId}.backend.example" or "http://127.0.0.1:8080"
  double timeoutSeconds = 30.0;
};

class RestClient final : public IBackendClient {
 public:
  using Logger = std::function<void(std::string_view line)>;

  // Far above the largest answer the game asks for (the initial data).
  static constexpr uint64_t kMaxAnswerBytes = engine::HttpRequest::kDefaultMaxResponseBytes;

  RestClient(RestClientSettings settings, engine::IHttpTransport& transport);
  // Drops the requests still in flight: their callbacks never run.
  ~RestClient() override;
  RestClient(const RestClient&) = delete;
  RestClient& operator=(const RestClient&) = delete;

  void SetLogger(Logger logger) { logger_ = std::move(logger); }
  // The URL an operation is posted to; empty when no base URL is set.
  std::string OperationUrl(std::string_view operation) const;
  const std::string& SessionTicket() const { return sessionTicket_; }
  const std::string& PlayFabId() const { return playFabId_; }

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

  // Turns an answer of the service into the result or the Error; never throws. Public for the
  // tests of the envelope.
  template <class Result>
  static bool DecodeResponse(const engine::HttpResponse& response, Result& result, Error& error);

 private:
  enum class Auth { None, SessionTicket };
  template <class Result>
  void Call(std::string_view operation, Json body, Auth auth, ResultCallback<Result> onSuccess,
            ErrorCallback onError);
  template <class Request>
  void Login(std::string_view operation, Request request, ResultCallback<LoginResult> onSuccess,
             ErrorCallback onError);
  void Fail(Error error, ErrorCallback onError);
  void Log(std::string_view line) const {
    if (logger_) logger_(line);
  }

  RestClientSettings settings_;
  engine::IHttpTransport& transport_;
  Logger logger_;
  std::string sessionTicket_;
  std::string playFabId_;
  // Bumped by ForgetAllCredentials, so that a login answered after it does not log in again.
  uint64_t credentialsGeneration_ = 0;
  std::set<engine::HttpRequestId> inFlight_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace sdk::backend
