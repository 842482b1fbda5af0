// DS_Net_AssetBundle: fetches one bundle and settles the caller's promise, as a pooled source.
// A bundle that is not to be downloaded is read from the shipped-files path (or the engine's
// bundle cache); otherwise its URL is asked for its content key first. The download goes
// through the web request system, capped at `maxBytes`. A failure is logged ("<code> :: <details>",
// tag Server) and fails the promise, unless the promise has settled already.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/assets/bundle_download_info.h"
#include "backend/transport/download_asset_bundle_request.h"
#include "frame/pool/poolable_class.h"
#include "platform/engine/bundles/hash128.h"

namespace zq {

class DS_Net_AssetBundle final : public PoolableClass {
 public:
  void DownloadAssetBundle(const BundleDownloadInfo& info, engine::Hash128 hash,
                           std::shared_ptr<LoadedBundlePromise> promise, uint64_t maxBytes);

 private:
  void Download();
  // fromDevice: a copy on the device (cache or shipped files) that does not read is fetched
  // from the content host in the same start instead of failing it.
  void Send(const std::string& path, bool fromDevice);
  void Fail(const ZqError& error);
  void OnRecycled() override;

  std::string bundleHashedName;
  engine::Hash128 fileHash;
  std::shared_ptr<LoadedBundlePromise> promise;
  uint64_t maxBytes_ = 0;
};

}  // namespace zq
