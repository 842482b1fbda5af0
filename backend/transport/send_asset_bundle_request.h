// SendAssetBundleRequest: queues one asset-bundle download on the web request system.
//
//   SendAssetBundleRequest(web, AssetBundleRequestData(url, hash, hashedName, onProgress),
//       [](const std::shared_ptr<const LoadedBundle>& bundle) { ... },
//       [](const ZqError& error) { ... });
//
// The download waits in the system's queue until there is room (see WebRequestSystem); then
// exactly one of the callbacks runs, once, unless the network retries run out or the game
// restarts first.
#pragma once

#include <functional>
#include <memory>

#include "backend/fwd.h"
#include "backend/transport/download_asset_bundle_request.h"

namespace zq {

void SendAssetBundleRequest(
    IWebRequestSystem& webRequests, AssetBundleRequestData requestData,
    std::function<void(const std::shared_ptr<const LoadedBundle>&)> onSuccess,
    std::function<void(const ZqError&)> onError);

}  // namespace zq
