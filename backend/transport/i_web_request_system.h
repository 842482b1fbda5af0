// IWebRequestSystem: the one transport of the client. Every plain HTTP request, every backend
// client operation and every asset-bundle download goes through it. Callers build and send the
// typed requests with the Send... functions of the front headers:
//
//   SendHttpRequest<GuestResponse>(web, requestData, onGuest, onHttpError);  // send_http_request.h
//   SendPlayfabRequest(web, MakePlayfabRequestData<sdk::backend::LoginResult>(...),
//                      onLogin, onPlayFabError);                             //
//                      send_playfab_request.h
//   SendAssetBundleRequest(web, AssetBundleRequestData(url, hash, name, promise),
//                          onBundle, onZqError);                      //
//                          send_asset_bundle_request.h
//
// Each request gets an id and stays pending until it settles. A network failure is retried
// after a growing wait behind the connection-issue overlay; when the retries are used up the
// request is dropped, the connection-error popup opens (its button restarts the game) and
// neither of the caller's callbacks runs. Any other failure reaches the error callback once,
// with one error log line. See WebRequestSystem for the details.
#pragma once

#include <memory>

#include "backend/fwd.h"

namespace zq {

class IWebRequestSystem {
 public:
  virtual ~IWebRequestSystem() = default;

  // Gives the request its id and sends it; it reports each attempt back (BaseRequest::Settle).
  virtual void Send(std::shared_ptr<BaseRequest> request) = 0;
  // The same for a bundle download, which first waits in the download queue.
  virtual void SendAssetBundle(std::shared_ptr<BaseRequest> request) = 0;
  // Set while a network failure is being retried.
  virtual bool HasConnectionIssue() const = 0;
};

}  // namespace zq
