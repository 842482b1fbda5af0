// DS_Net_BundleSizeFile: the text of the bundle-size file of the cache's asset version: the
// copy stored in preferences when there is one (no request), otherwise downloaded from its
// content URL. A network error or an HTTP error status fails with ZqError
// {BundleSizeFileDownloadFailed, the request's error text} (logged, tag AssetBundles); the
// downloaded text is not stored here (the cache does that when it registers it). A pooled
// source that recycles itself 0.1 s after its promise settles.
#pragma once

#include <cstdint>
#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "platform/engine/http/http_transport.h"

namespace zq {

class DS_Net_BundleSizeFile final : public PoolableClass {
 public:
  static constexpr uint64_t kMaxSizeFileBytes = 1024 * 1024;

  Promise<std::string>& LoadBundleList();

 private:
  void Download(const std::string& url);
  void Fail(const std::string& details, ZqErrorCode code);
  void OnRecycled() override;

  Promise<std::string> _fileSizePromise;
  std::string _fileName;
  std::string _fileContent;
  engine::HttpRequestId inFlight_ = 0;
};

}  // namespace zq
