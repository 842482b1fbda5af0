/*
 * Sends one URL request to the backend and hands the answer to one of two callbacks. GetURL stores
 * the callbacks, checks that the services it needs resolve, and sends the request; the reply
 * handlers then pick the matching callback. On every path the callback is copied, the object
 * recycled and the copy called, in that order, because recycling empties the fields.
 */
#include "backend/assets/ds_net_asset_url.h"

#include "backend/transport/i_web_request_system.h"
#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"

namespace zq {

void DS_Net_AssetURL::GetURL(const std::string& key,
                             std::function<void(const std::string&)> success,
                             std::function<void(const ZqError&)> fail) {
  successCallback = std::move(success);
  failCallback = std::move(fail);
  auto self = Self<DS_Net_AssetURL>();
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  // A missing service is reported through the failure callback before GetURL returns, so callers
  // must be ready for it to run during the call.
  if (!web || !client || !self) {
    auto onFail = failCallback;
    RecycleMe();
    if (onFail) onFail(ZqError(ZqErrorCode::PlayFabAPICallError, "No backend connection"));
    return;
  }
  sdk::backend::GetContentDownloadUrlRequest request;
  request.Key = key;
  request.HttpMethod = "Get";
  request.ThruCDN = true;
  const uint64_t generation = PoolGeneration();
  std::function<void(const sdk::backend::GetContentDownloadUrlResult&)> onUrl =
      [self, generation](const sdk::backend::GetContentDownloadUrlResult& result) {
        // A reply for an earlier use of this pooled object must not reach the callbacks of the
        // current one.
        if (!self->IsServing(generation)) return;
        auto callback = self->successCallback;
        self->RecycleMe();
        if (callback) callback(result.URL);
      };
  std::function<void(const PlayFabError&)> onError = [self, generation](const PlayFabError& e) {
    if (!self->IsServing(generation)) return;
    auto callback = self->failCallback;
    self->RecycleMe();
    if (callback) callback(ZqError(ZqErrorCode::PlayFabAPICallError, e.ErrorMessage));
  };
  SendPlayfabRequest(*web,
                     MakePlayfabRequestData<sdk::backend::GetContentDownloadUrlResult>(
                         client, &sdk::backend::IBackendClient::GetContentDownloadUrl, request,
                         "GetContentDownloadUrl"),
                     std::move(onUrl), std::move(onError));
}

// Emptying the callbacks also releases what they captured, such as the shared pointer a calling
// source holds to itself.
void DS_Net_AssetURL::OnRecycled() {
  successCallback = nullptr;
  failCallback = nullptr;
}

}  // namespace zq
