/*
 * Wraps the data and both callbacks in one DownloadAssetBundleRequest and passes it to
 * SendAssetBundle rather than Send, so the download takes its turn under the bundle limit.
 */
#include "backend/transport/send_asset_bundle_request.h"

#include "backend/transport/download_asset_bundle_request.h"
#include "backend/transport/i_web_request_system.h"

namespace zq {

void SendAssetBundleRequest(
    IWebRequestSystem& webRequests, AssetBundleRequestData requestData,
    std::function<void(const std::shared_ptr<const LoadedBundle>&)> onSuccess,
    std::function<void(const ZqError&)> onError) {
  webRequests.SendAssetBundle(std::make_shared<DownloadAssetBundleRequest>(
      std::move(requestData), std::move(onSuccess), std::move(onError)));
}

}  // namespace zq
