// engine::BundleWebRequest: fetches one asset bundle by URL with a version hash, through the
// engine's bundle cache, and opens it.
//
// In this order: a bundle whose name and version the cache holds intact is opened from the
// cache; otherwise an http(s) URL is downloaded through the HTTP transport (progress in bytes),
// and any other URL is read as a shipped file. With checkContent the bytes must hash to the
// version (Hash128::Compute); a mismatch fails (hashMismatch) and nothing is cached. Downloaded
// bytes that open as a bundle (every entry checked) are stored in the cache under name and
// version; a bundle from the cache, whose bytes its hash proves, inflates each entry on its
// first read (AssetBundle::OpenCheck::kProven). An answer larger
// than maxBytes is cut off: the download is cancelled and fails. The transport has no cap of
// its own, so the check runs on every progress report and on the finished answer.
//
// The completion runs once, always later than Send (at the transport's next Pump at the
// earliest), unless Abort was called or the request was let go first.
//
//   auto request = engine::BundleWebRequest::Send(transport, options,
//       [](const engine::BundleWebRequestResult& r) { if (r.bundle) use(r.bundle); },
//       [](uint64_t bytes) { progress(bytes); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/bundle_cache.h"
#include "platform/engine/bundles/hash128.h"
#include "platform/engine/http/http_transport.h"

namespace engine {

struct BundleWebRequestResult {
  std::shared_ptr<AssetBundle> bundle;  // null on failure
  bool networkError = false;            // no answer from the network (worth a retry)
  bool hashMismatch = false;            // the bytes are not the version asked for
  bool fromCache = false;
  std::string error;  // empty on success
};

struct BundleWebRequestOptions {
  static constexpr uint64_t kDefaultMaxBytes = 64ull * 1024 * 1024;

  std::string url;         // http(s) URL, or the path of a shipped file
  std::string bundleName;  // the cache key and the loaded bundle's name
  Hash128 version;
  bool checkContent = false;
  uint64_t maxBytes = kDefaultMaxBytes;
  double timeoutSeconds = 300.0;
  BundleCache cache;
};

class BundleWebRequest : public std::enable_shared_from_this<BundleWebRequest> {
 public:
  using Completion = std::function<void(const BundleWebRequestResult&)>;
  using Progress = std::function<void(uint64_t bytes)>;

  static std::shared_ptr<BundleWebRequest> Send(IHttpTransport& transport,
                                                BundleWebRequestOptions options, Completion onDone,
                                                Progress onProgress = {});
  ~BundleWebRequest();

  // Drops the request: its callbacks never run.
  void Abort();
  bool IsDone() const { return done_; }
  uint64_t DownloadedBytes() const { return downloaded_; }

 private:
  BundleWebRequest(IHttpTransport& transport, BundleWebRequestOptions options, Completion onDone,
                   Progress onProgress);

  void Start();
  void OnAnswer(const HttpResponse& response);
  void OnProgress(uint64_t bytes);
  // Checks and opens bytes that came from the network or a shipped file.
  void Finish(std::string bytes, bool downloaded);
  void Complete(BundleWebRequestResult result);
  void CompleteLater(BundleWebRequestResult result);

  IHttpTransport& transport_;
  BundleWebRequestOptions options_;
  Completion onDone_;
  Progress onProgress_;
  HttpRequestId inFlight_ = 0;
  uint64_t downloaded_ = 0;
  bool done_ = false;
};

}  // namespace engine
