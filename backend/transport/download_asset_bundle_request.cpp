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
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Get;
  request.url = _requestData.Path;
  request.timeoutSeconds = kTimeoutSeconds;
  request.redirects = engine::HttpRedirects::SameScheme;
  request.maxResponseBytes = _requestData.MaxBytes;
  std::weak_ptr<BaseRequest> weak = weak_from_this();
  inFlight_ = transport->Send(
      std::move(request),
      [weak](const engine::HttpResponse& response) {
        if (auto self = std::static_pointer_cast<DownloadAssetBundleRequest>(weak.lock())) {
          self->OnDone(response);
        }
      },
      [weak](uint64_t bytes) {
        auto self = std::static_pointer_cast<DownloadAssetBundleRequest>(weak.lock());
        if (self && self->_requestData.ReportProgress) self->_requestData.ReportProgress(bytes);
      });
}

void DownloadAssetBundleRequest::Cancel() {
  if (inFlight_ != 0 && Transport() != nullptr) Transport()->Cancel(inFlight_);
  inFlight_ = 0;
}

std::string DownloadAssetBundleRequest::ToString() const {
  return "Id: " + std::to_string(Id()) + ", Path: " + _requestData.Path +
         ", Bundle: " + _requestData.BundleHashedName;
}

void DownloadAssetBundleRequest::OnDone(const engine::HttpResponse& response) {
  inFlight_ = 0;
  const bool failed = response.IsNetworkError() || !response.Succeeded() || response.body.empty();
  if (failed) {
    std::string reason = response.error.empty() ? std::string("Empty bundle") : response.error;
    Fail(response.IsNetworkError() && !response.tooLarge,
         ZqError(ZqErrorCode::AssetBundleNull, reason + " URL = " + _requestData.Path));
    return;
  }
  auto bundle = std::make_shared<LoadedBundle>();
  bundle->BundleHashedName = _requestData.BundleHashedName;
  bundle->Hash = _requestData.Hash;
  bundle->Bytes = response.body;
  if (Settle(Outcome::Success()) && _onSuccess) _onSuccess(bundle);
}

void DownloadAssetBundleRequest::Fail(bool isNetworkError, const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Server,
                       ZqErrorCodeName(error.errorCode) + " :: " + error.errorDetails);
  if (Settle(Outcome::Failure(isNetworkError, error.ToString())) && _onError) _onError(error);
}

}  // namespace zq
