/*
 * Turns typed client operations into JSON POST requests and turns the answers back into typed
 * results or an Error. The public methods differ mainly in operation name and result type: they
 * pass through Call, which checks the preconditions, sends the request and has DecodeResponse sort
 * the answer. Login and RegisterUser also store the session ticket from a successful answer, and
 * the operations that use Auth::SessionTicket fail until one is stored. credentialsGeneration_
 * ties a login answer to the credentials state it started from, while alive_ and inFlight_ stop
 * callbacks from reaching a destroyed client.
 */
#include "platform/sdk/backend/rest_client.h"

#include <utility>

namespace sdk::backend {

namespace {

// The service's answer: its result in "data", or the error fields.
template <class Result>
struct Envelope {
  // Optional, so that an absent code differs from 0 and ErrorFromEnvelope can fall back to the
  // HTTP status.
  std::optional<int32_t> code;
  std::string status;
  // Its presence marks the answer as an error reported by the service; DecodeResponse tests for it
  // before building the Error.
  std::optional<int32_t> errorCode;
  std::string error;
  std::string errorMessage;
  // Kept as raw JSON because the value under each key may be a list of strings or one string.
  Json errorDetails;
  // Left empty when the answer has no result, which DecodeResponse must tell apart from a result
  // whose fields are all defaults.
  std::optional<Result> data;
  BASE_JSON_FIELDS(Envelope, BASE_JSON_FIELD(code), BASE_JSON_FIELD(status),
                   BASE_JSON_FIELD(errorCode), BASE_JSON_FIELD(error),
                   BASE_JSON_FIELD(errorMessage), BASE_JSON_FIELD(errorDetails),
                   BASE_JSON_FIELD(data))
};

// The caller must have checked that errorCode is set, since it is dereferenced here without a
// test.
template <class Result>
Error ErrorFromEnvelope(const Envelope<Result>& envelope, int32_t httpStatus) {
  Error error;
  // The code inside the envelope wins over the transport's: an answer with HTTP status 200 and
  // code 400 gives HttpCode 400, and one without a code gives 200.
  error.HttpCode = envelope.code.value_or(httpStatus);
  error.HttpStatus = envelope.status;
  error.ErrorCode = *envelope.errorCode;
  error.ErrorName = envelope.error;
  error.ErrorMessage = envelope.errorMessage;
  const Json& details = envelope.errorDetails;
  // Details that are null, absent or not an object leave ErrorDetails empty; the rest of the error
  // is still reported.
  if (details.is_object()) {
    for (auto it = details.begin(); it != details.end(); ++it) {
      std::vector<std::string> problems;
      // The list form is tried first, then a single string is wrapped as a list of one. {"Email":
      // ["bad", "taken"], "Name": "short"} gives Email two problems and Name one.
      if (!internal::ReadValue(it.value(), problems)) {
        std::string single;
        if (internal::ReadValue(it.value(), single)) problems.push_back(single);
      }
      // The key is recorded even when its value could be read in neither form, so the caller still
      // learns which field was rejected.
      error.ErrorDetails.emplace_back(it.key(), std::move(problems));
    }
  }
  return error;
}

}  // namespace

// Returns true with result filled, or false with error filled; the other argument is left as it
// was. The order of the tests matters: transport failures come first, then the service's own
// envelope, and only then the bare HTTP status. A 400 with a readable errorCode therefore keeps
// the service's details, while a 502 with an HTML page becomes UnknownError with status 502.
template <class Result>
bool RestClient::DecodeResponse(const engine::HttpResponse& response, Result& result,
                                Error& error) {
  if (response.tooLarge) {
    // Sending it again would fetch the same oversized answer: not retried.
    error = Error::Make(ErrorCodes::ConnectionError, "AnswerTooLarge", response.error);
    return false;
  }
  if (response.IsNetworkError()) {
    // No answer (refused, dropped, timed out): the service is unavailable to us, and that is
    // the code callers retry after a wait.
    error = Error::Make(ErrorCodes::ServiceUnavailable, "ServiceUnavailable", response.error);
    return false;
  }
  // Read straight from the text: a cloud-script result stays text for its own reader.
  Envelope<Result> envelope;
  if (ReadResultText(response.Text(), envelope)) {
    // Both conditions are needed: data under a failing status is not taken as a result, and a
    // successful status without data falls through to the error checks.
    if (response.Succeeded() && envelope.data) {
      result = std::move(*envelope.data);
      return true;
    }
    if (envelope.errorCode) {
      error = ErrorFromEnvelope(envelope, response.status);
      return false;
    }
  }
  if (response.IsHttpError()) {
    // Not the service's envelope: a proxy or gateway answered.
    bool unavailable = response.status == 503;
    error = Error::Make(unavailable ? ErrorCodes::ServiceUnavailable : ErrorCodes::UnknownError,
                        unavailable ? "ServiceUnavailable" : "UnknownError", response.error,
                        response.status);
    return false;
  }
  // Reached when the status is not an HTTP error but the body gave neither a usable result nor an
  // errorCode, for example a 200 carrying a web page.
  error = Error::Make(ErrorCodes::JsonParseError, "JsonParseError",
                      "The answer is not the service's JSON", response.status);
  return false;
}

// The transport must outlive the client, because the destructor still calls Cancel on it.
RestClient::RestClient(RestClientSettings settings, engine::IHttpTransport& transport)
    : settings_(std::move(settings)), transport_(transport) {}

// Cancels the requests that are still waiting, so their callbacks are dropped. Errors deferred by
// Fail have no id in inFlight_; those are stopped by the alive_ check instead.
RestClient::~RestClient() {
  for (engine::HttpRequestId id : inFlight_) transport_.Cancel(id);
}

// Returns an empty string when no base URL is set, which Call reports as a ConnectionError. With
// base "host/{titleId}//" and title "AB12", GetStoreItems gives "host/AB12/Client/GetStoreItems".
std::string RestClient::OperationUrl(std::string_view operation) const {
  if (settings_.baseUrl.empty()) return {};
  std::string base = settings_.baseUrl;
  const std::string placeholder = "{titleId}";
  // Only the first placeholder is replaced; a base without one is used as it stands.
  if (size_t at = base.find(placeholder); at != std::string::npos) {
    base.replace(at, placeholder.size(), settings_.titleId);
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/Client/" + std::string(operation);
}

// Requests already sent are not cancelled and keep the ticket they were built with. Raising the
// generation makes a login still in flight skip storing its ticket, so a late answer cannot undo
// the logout; its onSuccess still runs.
void RestClient::ForgetAllCredentials() {
  sessionTicket_.clear();
  playFabId_.clear();
  ++credentialsGeneration_;
}

// Used for failures found before anything is sent. The error is logged at once, but the callback
// goes through transport_.Defer instead of being called directly from Call. An empty onError is
// accepted.
void RestClient::Fail(Error error, ErrorCallback onError) {
  Log("Backend error: " + error.ToString());
  std::weak_ptr<char> alive = alive_;
  // The weak pointer is tested when the deferred task runs: if the client has been destroyed by
  // then, onError is not called.
  transport_.Defer([alive, error = std::move(error), onError = std::move(onError)] {
    if (alive.lock() && onError) onError(error);
  });
}

// Common path of the operations. One callback runs per call, onSuccess or onError, unless the
// client is destroyed first, in which case neither does. Nothing is retried or queued here.
template <class Result>
void RestClient::Call(std::string_view operation, Json body, Auth auth,
                      ResultCallback<Result> onSuccess, ErrorCallback onError) {
  std::string url = OperationUrl(operation);
  if (url.empty()) {
    Fail(
        Error::Make(ErrorCodes::ConnectionError, "ConnectionError", "No backend URL is configured"),
        std::move(onError));
    return;
  }
  // Checked locally, so a call made while a login is still in flight fails with NotAuthenticated
  // instead of waiting: the ticket is stored only when the login's answer arrives.
  if (auth == Auth::SessionTicket && sessionTicket_.empty()) {
    Fail(Error::Make(ErrorCodes::NotAuthenticated, "NotAuthenticated",
                     "The client must be logged in to call " + std::string(operation)),
         std::move(onError));
    return;
  }
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = std::move(url);
  request.timeoutSeconds = settings_.timeoutSeconds;
  // Only the service answers its API: a 3xx is an error answer, never followed with the
  // ticket or the body (a login's device id) to another host.
  request.redirects = engine::HttpRedirects::None;
  // An answer over this limit is reported through response.tooLarge, which DecodeResponse turns
  // into AnswerTooLarge.
  request.maxResponseBytes = kMaxAnswerBytes;
  request.headers.emplace_back("Content-Type", "application/json");
  request.headers.emplace_back("Accept", "application/json");
  if (auth == Auth::SessionTicket) request.headers.emplace_back("X-Authorization", sessionTicket_);
  request.body = body.dump();
  // Only the logged copy of the body is redacted; request.body already holds the full text. This
  // must stay before Send, which takes the request by move.
  Log("Backend request: " + engine::DescribeForLog(request) + " " + RedactSecrets(body).dump());

  std::weak_ptr<char> alive = alive_;
  // The handler is built before Send has returned an id, so both share this holder. The code
  // relies on the handler running after Send returns: it reads *id, and the insert below must come
  // before its erase.
  auto id = std::make_shared<engine::HttpRequestId>(0);
  // Copied because operation is only a view and may be gone by the time the answer arrives.
  std::string name(operation);
  *id = transport_.Send(std::move(request),
                        [this, alive, id, name, onSuccess = std::move(onSuccess),
                         onError = std::move(onError)](const engine::HttpResponse& response) {
                          // Must come before any use of this, including by the login callbacks
                          // wrapped in onSuccess, which capture this without a check of their own.
                          if (!alive.lock()) return;
                          // Removed before the caller's callback runs, so a callback that destroys
                          // the client does not cancel a request that has already finished.
                          inFlight_.erase(*id);
                          Result result{};
                          Error error;
                          if (DecodeResponse(response, result, error)) {
                            // Calling back is the last step on either branch; the handler does not
                            // touch the client afterwards.
                            if (onSuccess) onSuccess(result);
                          } else {
                            Log("Backend error: " + name + " " + error.ToString());
                            if (onError) onError(error);
                          }
                        });
  inFlight_.insert(*id);
}

// Takes the request by value so that the title id can be filled in without changing the caller's
// object. A title id set by the caller is kept.
template <class Request>
void RestClient::Login(std::string_view operation, Request request,
                       ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  if (request.TitleId.empty()) request.TitleId = settings_.titleId;
  // Captured when the request is sent and compared when it is answered. If it is 3 now and
  // ForgetAllCredentials makes it 4 meanwhile, the ticket is not stored. Logins do not change it,
  // so of two overlapping logins the last answer wins.
  uint64_t generation = credentialsGeneration_;
  Call<LoginResult>(
      operation, ToJson(request), Auth::None,
      [this, generation, onSuccess = std::move(onSuccess)](const LoginResult& result) {
        // An answer without a ticket leaves the current session in place but still counts as a
        // success for the caller.
        if (generation == credentialsGeneration_ && !result.SessionTicket.empty()) {
          sessionTicket_ = result.SessionTicket;
          playFabId_ = result.PlayFabId;
        }
        // Runs after the ticket is stored, so the callback can start calls that need a session
        // straight away.
        if (onSuccess) onSuccess(result);
      },
      std::move(onError));
}

void RestClient::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                          ResultCallback<LoginResult> onSuccess,
                                          ErrorCallback onError) {
  Login("LoginWithAndroidDeviceID", request, std::move(onSuccess), std::move(onError));
}

void RestClient::LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                                      ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
  Login("LoginWithIOSDeviceID", request, std::move(onSuccess), std::move(onError));
}

void RestClient::LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                   ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  Login("LoginWithCustomID", request, std::move(onSuccess), std::move(onError));
}

void RestClient::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                       ResultCallback<LoginResult> onSuccess,
                                       ErrorCallback onError) {
  Login("LoginWithEmailAddress", request, std::move(onSuccess), std::move(onError));
}

void RestClient::LoginWithFacebook(const LoginWithFacebookRequest& request,
                                   ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  Login("LoginWithFacebook", request, std::move(onSuccess), std::move(onError));
}

// Follows the same steps as Login with its own result type: a successful registration also logs
// the client in when the answer carries a ticket.
void RestClient::RegisterUser(const RegisterUserRequest& request,
                              ResultCallback<RegisterUserResult> onSuccess, ErrorCallback onError) {
  RegisterUserRequest copy = request;
  if (copy.TitleId.empty()) copy.TitleId = settings_.titleId;
  uint64_t generation = credentialsGeneration_;
  // The service names this operation after itself.
  Call<RegisterUserResult>(
      "RegisterPlayFabUser", ToJson(copy), Auth::None,
      [this, generation, onSuccess = std::move(onSuccess)](const RegisterUserResult& result) {
        if (generation == credentialsGeneration_ && !result.SessionTicket.empty()) {
          sessionTicket_ = result.SessionTicket;
          playFabId_ = result.PlayFabId;
        }
        if (onSuccess) onSuccess(result);
      },
      std::move(onError));
}

// Linking needs an existing session and leaves the stored ticket and player id unchanged; the same
// holds for the other Link operations.
void RestClient::LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                                     ResultCallback<LinkAndroidDeviceIDResult> onSuccess,
                                     ErrorCallback onError) {
  Call<LinkAndroidDeviceIDResult>("LinkAndroidDeviceID", ToJson(request), Auth::SessionTicket,
                                  std::move(onSuccess), std::move(onError));
}

void RestClient::LinkIOSDeviceID(const LinkIOSDeviceIDRequest& request,
                                 ResultCallback<LinkIOSDeviceIDResult> onSuccess,
                                 ErrorCallback onError) {
  Call<LinkIOSDeviceIDResult>("LinkIOSDeviceID", ToJson(request), Auth::SessionTicket,
                              std::move(onSuccess), std::move(onError));
}

void RestClient::LinkCustomID(const LinkCustomIDRequest& request,
                              ResultCallback<LinkCustomIDResult> onSuccess, ErrorCallback onError) {
  Call<LinkCustomIDResult>("LinkCustomID", ToJson(request), Auth::SessionTicket,
                           std::move(onSuccess), std::move(onError));
}

void RestClient::LinkFacebookAccount(const LinkFacebookAccountRequest& request,
                                     ResultCallback<LinkFacebookAccountResult> onSuccess,
                                     ErrorCallback onError) {
  Call<LinkFacebookAccountResult>("LinkFacebookAccount", ToJson(request), Auth::SessionTicket,
                                  std::move(onSuccess), std::move(onError));
}

void RestClient::UpdateUserTitleDisplayName(
    const UpdateUserTitleDisplayNameRequest& request,
    ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess, ErrorCallback onError) {
  Call<UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", ToJson(request),
                                         Auth::SessionTicket, std::move(onSuccess),
                                         std::move(onError));
}

// The request is sent as given: playFabId_ is not filled in when the caller leaves the player out.
void RestClient::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                  ResultCallback<GetPlayerProfileResult> onSuccess,
                                  ErrorCallback onError) {
  Call<GetPlayerProfileResult>("GetPlayerProfile", ToJson(request), Auth::SessionTicket,
                               std::move(onSuccess), std::move(onError));
}

// onSuccess means that the envelope carried data. A failure described inside the result is not
// examined here and is left to the caller.
void RestClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                    ResultCallback<ExecuteCloudScriptResult> onSuccess,
                                    ErrorCallback onError) {
  Call<ExecuteCloudScriptResult>("ExecuteCloudScript", ToJson(request), Auth::SessionTicket,
                                 std::move(onSuccess), std::move(onError));
}

void RestClient::GetContentDownloadUrl(const GetContentDownloadUrlRequest& request,
                                       ResultCallback<GetContentDownloadUrlResult> onSuccess,
                                       ErrorCallback onError) {
  Call<GetContentDownloadUrlResult>("GetContentDownloadUrl", ToJson(request), Auth::SessionTicket,
                                    std::move(onSuccess), std::move(onError));
}

void RestClient::GetStoreItems(const GetStoreItemsRequest& request,
                               ResultCallback<GetStoreItemsResult> onSuccess,
                               ErrorCallback onError) {
  Call<GetStoreItemsResult>("GetStoreItems", ToJson(request), Auth::SessionTicket,
                            std::move(onSuccess), std::move(onError));
}

// The answer is held to the same kMaxAnswerBytes as the others, so a catalog larger than that
// fails with AnswerTooLarge rather than arriving in part.
void RestClient::GetCatalogItems(const GetCatalogItemsRequest& request,
                                 ResultCallback<GetCatalogItemsResult> onSuccess,
                                 ErrorCallback onError) {
  Call<GetCatalogItemsResult>("GetCatalogItems", ToJson(request), Auth::SessionTicket,
                              std::move(onSuccess), std::move(onError));
}

// ServiceUnavailable also covers a timeout, after which the service may already have handled the
// purchase, so that error is not a rejection. The same applies to ValidateIOSReceipt.
void RestClient::ValidateGooglePlayPurchase(
    const ValidateGooglePlayPurchaseRequest& request,
    ResultCallback<ValidateGooglePlayPurchaseResult> onSuccess, ErrorCallback onError) {
  Call<ValidateGooglePlayPurchaseResult>("ValidateGooglePlayPurchase", ToJson(request),
                                         Auth::SessionTicket, std::move(onSuccess),
                                         std::move(onError));
}

void RestClient::ValidateIOSReceipt(const ValidateIOSReceiptRequest& request,
                                    ResultCallback<ValidateIOSReceiptResult> onSuccess,
                                    ErrorCallback onError) {
  Call<ValidateIOSReceiptResult>("ValidateIOSReceipt", ToJson(request), Auth::SessionTicket,
                                 std::move(onSuccess), std::move(onError));
}

// An event written before login is not kept for later: it fails with NotAuthenticated and the
// caller must send it again.
void RestClient::WritePlayerEvent(const WriteClientPlayerEventRequest& request,
                                  ResultCallback<WriteEventResponse> onSuccess,
                                  ErrorCallback onError) {
  Call<WriteEventResponse>("WritePlayerEvent", ToJson(request), Auth::SessionTicket,
                           std::move(onSuccess), std::move(onError));
}

void RestClient::AndroidDevicePushNotificationRegistration(
    const AndroidDevicePushNotificationRegistrationRequest& request,
    ResultCallback<AndroidDevicePushNotificationRegistrationResult> onSuccess,
    ErrorCallback onError) {
  Call<AndroidDevicePushNotificationRegistrationResult>("AndroidDevicePushNotificationRegistration",
                                                        ToJson(request), Auth::SessionTicket,
                                                        std::move(onSuccess), std::move(onError));
}

void RestClient::RegisterForIOSPushNotification(
    const RegisterForIOSPushNotificationRequest& request,
    ResultCallback<RegisterForIOSPushNotificationResult> onSuccess, ErrorCallback onError) {
  Call<RegisterForIOSPushNotificationResult>("RegisterForIOSPushNotification", ToJson(request),
                                             Auth::SessionTicket, std::move(onSuccess),
                                             std::move(onError));
}

// The decoder is public for tests; these are the result types it is used with.
template bool RestClient::DecodeResponse(const engine::HttpResponse&, LoginResult&, Error&);
// The template's body is in this source file, so a result type decoded directly from another
// source file needs its own line here or the program will not link. Types used through Call are
// instantiated by that use.
template bool RestClient::DecodeResponse(const engine::HttpResponse&, ExecuteCloudScriptResult&,
                                         Error&);
template bool RestClient::DecodeResponse(const engine::HttpResponse&, EmptyResult&, Error&);

}  // namespace sdk::backend
