/*
 * Downloads one asset bundle per attempt through the engine's bundle request and the default
 * cache, and reports the end to the sending system. Send starts an attempt, OnDone sorts its
 * result, and Settle answers whether the caller's callback runs now. Since a network failure may
 * lead to another Send, the request data stays in the object and is copied into the options each
 * time.
 */
#include "backend/transport/download_asset_bundle_request.h"

#include "frame/logging/logger_util.h"

namespace zq {

DownloadAssetBundleRequest::DownloadAssetBundleRequest(AssetBundleRequestData requestData,
                                                       SuccessFn onSuccess, ErrorFn onError)
    : _requestData(std::move(requestData)),
      _onSuccess(std::move(onSuccess)),
      _onError(std::move(onError)) {}

void DownloadAssetBundleRequest::Send() {
  engine::IHttpTransport* transport = Transport();
  if (transport == nullptr) return;  // never sent through a system
  engine::BundleWebRequestOptions options;
  options.url = _requestData.Path;
  options.bundleName = _requestData.BundleHashedName;
  options.version = _requestData.Hash;
  options.checkContent = true;
  options.maxBytes = _requestData.MaxBytes;
  options.timeoutSeconds = kTimeoutSeconds;
  options.cache = engine::BundleCache::Default();
  // Weak, so a request dropped by its owner is not kept alive by its own download; late callbacks
  // then find nothing and do nothing.
  std::weak_ptr<BaseRequest> weak = weak_from_this();
  inFlight_ = engine::BundleWebRequest::Send(
      *transport, std::move(options),
      [weak](const engine::BundleWebRequestResult& result) {
        if (auto self = std::static_pointer_cast<DownloadAssetBundleRequest>(weak.lock())) {
          self->OnDone(result);
        }
      },
      [weak](uint64_t bytes) {
        auto self = std::static_pointer_cast<DownloadAssetBundleRequest>(weak.lock());
        // Progress is the byte count itself, not a fraction: 2048 bytes report 2048.
        if (self && self->_requestData.Promise) {
          self->_requestData.Promise->ReportProgress(static_cast<float>(bytes));
        }
      });
}

void DownloadAssetBundleRequest::Cancel() {
  if (inFlight_) inFlight_->Abort();
  inFlight_.reset();
}

std::string DownloadAssetBundleRequest::ToString() const {
  return "Id: " + std::to_string(Id()) + ", Path: " + _requestData.Path +
         ", Bundle: " + _requestData.BundleHashedName;
}

// inFlight_ is emptied before Settle or a callback runs, so an attempt started from there can
// store its own engine request without this one clearing it.
void DownloadAssetBundleRequest::OnDone(const engine::BundleWebRequestResult& result) {
  // The engine request is released in every case.
  std::shared_ptr<engine::BundleWebRequest> done = std::move(inFlight_);
  if (!result.bundle) {
    const ZqErrorCode code =
        result.hashMismatch ? ZqErrorCode::AssetBundleHash : ZqErrorCode::AssetBundleNull;
    Fail(result.networkError, ZqError(code, result.error + " URL = " + _requestData.Path));
    return;
  }
  std::shared_ptr<const LoadedBundle> bundle = result.bundle;
  if (Settle(Outcome::Success()) && _onSuccess) _onSuccess(bundle);
}

void DownloadAssetBundleRequest::Fail(bool isNetworkError, const ZqError& error) {
  // Logged for each failed attempt, even when Settle then holds the error back for a retry.
  LoggerUtil::LogError(LoggerTags::Server,
                       ZqErrorCodeName(error.errorCode) + " :: " + error.errorDetails);
  if (Settle(Outcome::Failure(isNetworkError, error.ToString())) && _onError) _onError(error);
}

}  // namespace zq
