// A backend client for tests that passes every operation to another client and counts it, keeps
// the e-mail login and cloud-script requests it received, and lets a test answer the
// display-name change itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/backend/backend_client.h"

namespace zq::testing {

// Each forwarded operation raises its counter, records what it keeps, and then hands the request
// and both callbacks to the inner client. Answers therefore go straight from the inner client to
// the caller and do not pass through here, so the records show what was asked, not how it ended.
class ForwardingBackendClient final : public sdk::backend::IBackendClient {
 public:
  using DisplayNameAnswer = std::function<void(
      const sdk::backend::UpdateUserTitleDisplayNameRequest&,
      sdk::backend::ResultCallback<sdk::backend::UpdateUserTitleDisplayNameResult>,
      sdk::backend::ErrorCallback)>;

  // The inner client must not be null, because the forwarding methods use it without a check.
  explicit ForwardingBackendClient(std::shared_ptr<sdk::backend::IBackendClient> inner)
      : inner_(std::move(inner)) {}

  // Operation name -> calls.
  std::map<std::string, int> calls;
  // The title id each login request named.
  std::vector<std::string> loginTitleIds;
  // The requests of the e-mail logins and cloud-script calls, as the client received them.
  std::vector<sdk::backend::LoginWithEmailAddressRequest> emailLogins;
  // These are copies taken before the call is passed on, so a request is listed even when the
  // inner client then answers with an error.
  std::vector<sdk::backend::ExecuteCloudScriptRequest> cloudScriptRequests;
  // The device, custom-id and storefront logins in order, as "<kind> create=<0|1>" (kinds
  // "device" for Android, "ios", "custom", "storefront").
  std::vector<std::string> logins;
  std::vector<sdk::backend::AndroidDevicePushNotificationRegistrationRequest> pushRegistrations;
  std::vector<sdk::backend::RegisterForIOSPushNotificationRequest> iosPushRegistrations;
  // While this is empty, the change goes to the inner client. Once set, it owns the answer: it has
  // to call one of the two callbacks, or the caller hears nothing.
  DisplayNameAnswer displayNameAnswer;

  // The session calls go through uncounted. The title id and login state live only in the inner
  // client, so a test may log in through either object and both agree.
  void SetTitleId(std::string titleId) override { inner_->SetTitleId(std::move(titleId)); }
  const std::string& TitleId() const override { return inner_->TitleId(); }
  bool IsClientLoggedIn() const override { return inner_->IsClientLoggedIn(); }
  void ForgetAllCredentials() override { inner_->ForgetAllCredentials(); }

  void UpdateUserTitleDisplayName(
      const sdk::backend::UpdateUserTitleDisplayNameRequest& request,
      sdk::backend::ResultCallback<sdk::backend::UpdateUserTitleDisplayNameResult> onSuccess,
      sdk::backend::ErrorCallback onError) override {
    // Counted before the choice below, so a change answered by the test is in the tally too.
    ++calls["UpdateUserTitleDisplayName"];
    if (displayNameAnswer) {
      displayNameAnswer(request, std::move(onSuccess), std::move(onError));
    } else {
      inner_->UpdateUserTitleDisplayName(request, std::move(onSuccess), std::move(onError));
    }
  }

// Writes one override. #Op turns the operation's name into its key, so GetStoreItems counts under
// "GetStoreItems". Before is pasted in as statements that can read request, and it runs ahead of
// the inner call; {} means nothing to record. It may hold several statements split by semicolons,
// but a comma outside parentheses would be taken as the start of another macro argument.
#define ZQ_FORWARD(Op, Request, Result, Before)                         \
  void Op(const sdk::backend::Request& request,                         \
          sdk::backend::ResultCallback<sdk::backend::Result> onSuccess, \
          sdk::backend::ErrorCallback onError) override {               \
    ++calls[#Op];                                                       \
    Before;                                                             \
    inner_->Op(request, std::move(onSuccess), std::move(onError));      \
  }
  // CreateAccount is optional, and an unset one is recorded as 0, giving "device create=0". Title
  // ids are kept for the Android and e-mail logins only. The e-mail login stores its whole request
  // in emailLogins and adds no entry to logins.
  ZQ_FORWARD(LoginWithAndroidDeviceID, LoginWithAndroidDeviceIDRequest, LoginResult,
             loginTitleIds.push_back(request.TitleId);
             logins.push_back(std::string("device create=") +
                              (request.CreateAccount.value_or(false) ? "1" : "0")))
  ZQ_FORWARD(LoginWithIOSDeviceID, LoginWithIOSDeviceIDRequest, LoginResult,
             logins.push_back(std::string("ios create=") +
                              (request.CreateAccount.value_or(false) ? "1" : "0")))
  ZQ_FORWARD(LoginWithCustomID, LoginWithCustomIDRequest, LoginResult,
             logins.push_back(std::string("custom create=") +
                              (request.CreateAccount.value_or(false) ? "1" : "0")))
  ZQ_FORWARD(LoginWithEmailAddress, LoginWithEmailAddressRequest, LoginResult,
             loginTitleIds.push_back(request.TitleId);
             emailLogins.push_back(request))
  ZQ_FORWARD(LoginWithFacebook, LoginWithFacebookRequest, LoginResult,
             logins.push_back(std::string("storefront create=") +
                              (request.CreateAccount.value_or(false) ? "1" : "0")))
  ZQ_FORWARD(RegisterUser, RegisterUserRequest, RegisterUserResult, {})
  ZQ_FORWARD(LinkAndroidDeviceID, LinkAndroidDeviceIDRequest, LinkAndroidDeviceIDResult, {})
  ZQ_FORWARD(LinkIOSDeviceID, LinkIOSDeviceIDRequest, LinkIOSDeviceIDResult, {})
  ZQ_FORWARD(LinkCustomID, LinkCustomIDRequest, LinkCustomIDResult, {})
  ZQ_FORWARD(LinkFacebookAccount, LinkFacebookAccountRequest, LinkFacebookAccountResult, {})
  ZQ_FORWARD(GetPlayerProfile, GetPlayerProfileRequest, GetPlayerProfileResult, {})
  ZQ_FORWARD(ExecuteCloudScript, ExecuteCloudScriptRequest, ExecuteCloudScriptResult,
             cloudScriptRequests.push_back(request))
  ZQ_FORWARD(GetContentDownloadUrl, GetContentDownloadUrlRequest, GetContentDownloadUrlResult, {})
  ZQ_FORWARD(GetStoreItems, GetStoreItemsRequest, GetStoreItemsResult, {})
  ZQ_FORWARD(GetCatalogItems, GetCatalogItemsRequest, GetCatalogItemsResult, {})
  ZQ_FORWARD(ValidateGooglePlayPurchase, ValidateGooglePlayPurchaseRequest,
             ValidateGooglePlayPurchaseResult, {})
  ZQ_FORWARD(ValidateIOSReceipt, ValidateIOSReceiptRequest, ValidateIOSReceiptResult, {})
  ZQ_FORWARD(WritePlayerEvent, WriteClientPlayerEventRequest, WriteEventResponse, {})
  ZQ_FORWARD(AndroidDevicePushNotificationRegistration,
             AndroidDevicePushNotificationRegistrationRequest,
             AndroidDevicePushNotificationRegistrationResult, pushRegistrations.push_back(request))
  ZQ_FORWARD(RegisterForIOSPushNotification, RegisterForIOSPushNotificationRequest,
             RegisterForIOSPushNotificationResult, iosPushRegistrations.push_back(request))
#undef ZQ_FORWARD

 private:
  // Shared ownership keeps the inner client alive for as long as this wrapper, while a test can
  // hold its own pointer to it.
  std::shared_ptr<sdk::backend::IBackendClient> inner_;
};

}  // namespace zq::testing
