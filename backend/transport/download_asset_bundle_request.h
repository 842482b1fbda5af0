// DownloadAssetBundleRequest: one asset-bundle download of the web request system, through the
// engine's bundle web request: the engine's bundle cache by name and hash first, then the URL
// (or the shipped file at Path). The bytes received so far are reported as progress on the
// caller's promise. Sent with SendAssetBundleRequest
// (backend/transport/send_asset_bundle_request.h).
//
// A transport failure is a network failure (retried by the web request system). Content that
// does not hash to Hash fails with ZqError {AssetBundleHash, ...} and is not cached; an HTTP
// error status, a missing file or an archive that does not open fails with ZqError
// {AssetBundleNull, "<error> URL = <path>"}. Success hands over the opened bundle.
//
// A download follows redirects on its own scheme only (never https down to http), and carries no
// credentials to another host. Its answer is capped at MaxBytes (the manifest's size plus a
// margin); past it the download fails with AssetBundleNull and a log line, and is not retried:
// the same URL would send the same oversized file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/transport/base_request.h"
#include "frame/errors/zq_error.h"
#include "frame/promise/promise.h"
#include "platform/engine/bundles/bundle_web_request.h"
#include "platform/engine/http/http_transport.h"

namespace zq {

// A loaded asset bundle.
using LoadedBundle = engine::AssetBundle;
using LoadedBundlePromise = Promise<std::shared_ptr<const LoadedBundle>>;

struct AssetBundleRequestData {
  AssetBundleRequestData() = default;
  AssetBundleRequestData(std::string path, engine::Hash128 hash, std::string bundleHashedName,
                         std::shared_ptr<LoadedBundlePromise> promise = nullptr,
                         uint64_t maxBytes = engine::BundleWebRequestOptions::kDefaultMaxBytes)
      : Path(std::move(path)),
        Hash(hash),
        BundleHashedName(std::move(bundleHashedName)),
        Promise(std::move(promise)),
        MaxBytes(maxBytes) {}

  std::string Path;      // the download URL, or the shipped file's path
  engine::Hash128 Hash;  // the bundle's version: keys the engine's bundle cache
  std::string BundleHashedName;
  // The caller's promise; receives the download progress (bytes, not a fraction).
  std::shared_ptr<LoadedBundlePromise> Promise;
  // A longer answer is cut off and fails.
  uint64_t MaxBytes = engine::BundleWebRequestOptions::kDefaultMaxBytes;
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
  void OnDone(const engine::BundleWebRequestResult& result);
  void Fail(bool isNetworkError, const ZqError& error);

  AssetBundleRequestData _requestData;
  SuccessFn _onSuccess;
  ErrorFn _onError;
  std::shared_ptr<engine::BundleWebRequest> inFlight_;
};

}  // namespace zq
