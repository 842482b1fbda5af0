// DownloadAssetBundleRequest: downloads one asset bundle over the engine's HTTP transport,
// reporting the bytes received so far as progress. Sent with SendAssetBundleRequest
// (backend/transport/send_asset_bundle_request.h).
//
// A transport failure is a network failure (retried by the web request system); an HTTP error
// status or an empty answer fails with ZqError {AssetBundleNull, "<error> URL = <path>"}. The
// downloaded bytes are handed over as a LoadedBundle; opening them and keeping them in the
// bundle cache (keyed by Hash) belongs to the asset-bundle layer.
//
// A download follows redirects on its own scheme only (never https down to http), and carries no
// credentials to another host. Its answer is capped at MaxBytes (the manifest's size plus a
// margin, set by the asset-bundle layer); past it the download fails with AssetBundleNull and a
// log line, and is not retried: the same URL would send the same oversized file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/transport/base_request.h"
#include "frame/errors/zq_error.h"
#include "platform/engine/http/http_transport.h"

namespace zq {

// The downloaded file of one bundle.
struct LoadedBundle {
  std::string BundleHashedName;
  std::string Hash;
  std::string Bytes;
};

struct AssetBundleRequestData {
  AssetBundleRequestData() = default;
  AssetBundleRequestData(std::string path, std::string hash, std::string bundleHashedName,
                         std::function<void(uint64_t)> reportProgress = {})
      : Path(std::move(path)),
        Hash(std::move(hash)),
        BundleHashedName(std::move(bundleHashedName)),
        ReportProgress(std::move(reportProgress)) {}

  std::string Path;  // the download URL
  std::string Hash;  // the bundle's version
  std::string BundleHashedName;
  // Bytes received so far (a count, not a fraction); the caller's promise progress.
  std::function<void(uint64_t)> ReportProgress;
  // The largest answer accepted, in bytes.
  uint64_t MaxBytes = engine::HttpRequest::kDefaultMaxResponseBytes;
};

class DownloadAssetBundleRequest final : public BaseRequest {
 public:
  static constexpr double kTimeoutSeconds = 300.0;

  using SuccessFn = std::function<void(const std::shared_ptr<const LoadedBundle>&)>;
  using ErrorFn = std::function<void(const ZqError&)>;

  DownloadAssetBundleRequest(AssetBundleRequestData requestData, SuccessFn onSuccess,
                             ErrorFn onError);

  void Send() override;
  void Cancel() override;
  std::string ToString() const override;

 private:
  void OnDone(const engine::HttpResponse& response);
  void Fail(bool isNetworkError, const ZqError& error);

  AssetBundleRequestData _requestData;
  SuccessFn _onSuccess;
  ErrorFn _onError;
  engine::HttpRequestId inFlight_ = 0;
};

}  // namespace zq
