// DS_Net_AssetBundleManifest: fetches the manifest bundle of an asset version (the version,
// read as a 128-bit hash, is its cache version: a cached manifest of that version is not
// downloaded again) and settles the caller's promise with its manifest. Failures: the URL's
// error, a network or HTTP error (ZqError {Unknown, the request's error text}), or a bundle
// without a readable manifest (ZqError {Unknown, "Manifest was null!"}); each is logged with
// tag Server. A pooled source that recycles itself once the promise has settled.
#pragma once

#include <memory>
#include <string>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "frame/pool/poolable_class.h"
#include "platform/engine/bundles/bundle_web_request.h"

namespace zq {

class DS_Net_AssetBundleManifest final : public PoolableClass {
 public:
  static constexpr uint64_t kMaxManifestBytes = 4ull * 1024 * 1024;

  void LoadManifest(const std::string& assetVersion, std::shared_ptr<ManifestPromise> promise);

 private:
  void Download(const std::string& url);
  void OnDownloaded(const engine::BundleWebRequestResult& result);
  void Fail(const ZqError& error);
  void OnRecycled() override;

  std::shared_ptr<ManifestPromise> promise;
  engine::Hash128 manifestHash;
  std::string manifestName_;
  std::string url_;
  // Whether a cached copy that did not read was dropped and the manifest asked for again.
  bool refetched_ = false;
  std::shared_ptr<engine::BundleWebRequest> request_;
};

}  // namespace zq
