// IWebRequestSystem: the one transport of the client. Every plain HTTP request, every backend
// client operation and every asset-bundle download goes through it.
//
//   webRequests->Send<GuestResponse>(requestData, onGuest, onHttpError);         // plain HTTP
//   webRequests->Send(MakePlayfabRequestData<sdk::backend::LoginResult>(...),    // backend op
//                     onLogin, onPlayFabError);
//   webRequests->Send(AssetBundleRequestData(url, hash, hashedName, promise), onBundle, onError);
//
// Each request gets an id and stays pending until it settles. A network failure is retried
// after a growing wait behind the connection-issue overlay; when the retries are used up the
// request is dropped, the connection-error popup opens (its button restarts the game) and
// neither of the caller's callbacks runs. Any other failure reaches the error callback once,
// with one error log line. See WebRequestSystem for the details.
//
// The Send templates build the typed request objects and hand them to the implementation's
// type-erased core below; callers use only Send.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/transport/base_request.h"
#include "backend/transport/download_asset_bundle_request.h"
#include "backend/transport/http_request.h"
#include "backend/transport/playfab_request.h"
#include "backend/transport/request_data.h"
#include "frame/errors/zq_error.h"

namespace zq {

// One request that is in flight or waiting for a retry.
struct PendingRequest {
  uint32_t Id = 0;
  // Set for plain HTTP requests; null for backend operations and bundle downloads.
  std::shared_ptr<const zq::RequestData> RequestData;
  // The caller's typed callbacks, held untyped: std::function<void(const T&)>.
  std::any OnSuccess;
  std::any OnError;
  std::shared_ptr<BaseRequest> Request;
  int32_t NumberOfRetries = 0;
};

// The text of an error for the failure log.
inline std::string WebErrorText(const std::string& error) {
  return error;
}
inline std::string WebErrorText(const PlayFabError& error) {
  return error.ToString();
}
inline std::string WebErrorText(const ZqError& error) {
  return error.ToString();
}

class IWebRequestSystem {
 public:
  virtual ~IWebRequestSystem() = default;

  template <class T>
  void Send(std::shared_ptr<const RequestData> requestData, std::function<void(const T&)> onSuccess,
            std::function<void(const std::string&)> onError) {
    auto pending = std::make_shared<PendingRequest>();
    pending->Id = GetNextId();
    pending->RequestData = requestData;
    pending->OnSuccess = std::move(onSuccess);
    pending->OnError = std::move(onError);
    pending->Request = std::make_shared<HttpRequest<T>>(
        pending->Id, std::move(requestData), Transport(), HttpTimeoutSeconds(), SuccessHandler<T>(),
        ErrorHandler<std::string>());
    RegisterAndSend(std::move(pending));
  }

  template <class TRequest, class TResult>
  void Send(PlayfabRequestData<TRequest, TResult> requestData,
            std::function<void(const TResult&)> onSuccess,
            std::function<void(const PlayFabError&)> onError) {
    auto pending = std::make_shared<PendingRequest>();
    pending->Id = GetNextId();
    pending->OnSuccess = std::move(onSuccess);
    pending->OnError = std::move(onError);
    pending->Request = std::make_shared<PlayfabRequest<TRequest, TResult>>(
        pending->Id, std::move(requestData), SuccessHandler<TResult>(),
        ErrorHandler<PlayFabError>());
    RegisterAndSend(std::move(pending));
  }

  void Send(AssetBundleRequestData requestData,
            std::function<void(const std::shared_ptr<const LoadedBundle>&)> onSuccess,
            std::function<void(const ZqError&)> onError) {
    auto pending = std::make_shared<PendingRequest>();
    pending->Id = GetNextId();
    pending->OnSuccess = std::move(onSuccess);
    pending->OnError = std::move(onError);
    pending->Request = std::make_shared<DownloadAssetBundleRequest>(
        std::move(requestData), Transport(), SuccessHandler<std::shared_ptr<const LoadedBundle>>(),
        ErrorHandler<ZqError>(), pending->Id);
    EnqueueAssetBundle(std::move(pending));
  }

  // Set while a network failure is being retried.
  virtual bool HasConnectionIssue() const = 0;

 protected:
  // Runs the caller's typed callback of a pending request.
  using Deliver = std::function<void(PendingRequest&)>;

  // --- the type-erased core
  virtual uint32_t GetNextId() = 0;
  virtual engine::IHttpTransport& Transport() = 0;
  virtual double HttpTimeoutSeconds() const = 0;
  virtual void RegisterAndSend(std::shared_ptr<PendingRequest> pending) = 0;
  virtual void EnqueueAssetBundle(std::shared_ptr<PendingRequest> pending) = 0;
  virtual void OnSuccess(uint32_t id, const Deliver& deliver) = 0;
  virtual void OnError(uint32_t id, bool isNetworkError, const std::string& errorText,
                       const Deliver& deliver) = 0;
  // Expires when the implementation goes: late callbacks then do nothing.
  virtual std::weak_ptr<void> AliveToken() const = 0;

 private:
  template <class T>
  std::function<void(uint32_t, const T&)> SuccessHandler() {
    return [this, alive = AliveToken()](uint32_t id, const T& value) {
      if (alive.expired()) return;
      OnSuccess(id, [&value](PendingRequest& pending) {
        auto* callback = std::any_cast<std::function<void(const T&)>>(&pending.OnSuccess);
        if (callback && *callback) (*callback)(value);
      });
    };
  }

  template <class E>
  std::function<void(uint32_t, bool, const E&)> ErrorHandler() {
    return [this, alive = AliveToken()](uint32_t id, bool isNetworkError, const E& error) {
      if (alive.expired()) return;
      OnError(id, isNetworkError, WebErrorText(error), [&error](PendingRequest& pending) {
        auto* callback = std::any_cast<std::function<void(const E&)>>(&pending.OnError);
        if (callback && *callback) (*callback)(error);
      });
    };
  }
};

}  // namespace zq
