// BaseRequest: one request object the web request system sends, and sends again for a retry.
// Implementations: HttpRequest<T>, PlayfabRequest<TRequest, TResult>, DownloadAssetBundleRequest.
#pragma once

#include <memory>
#include <string>

namespace zq {

class BaseRequest : public std::enable_shared_from_this<BaseRequest> {
 public:
  virtual ~BaseRequest() = default;

  // Starts one attempt; its outcome reaches the callbacks the request was made with, later.
  virtual void Send() = 0;
  // Drops the attempt in flight, if any: its callbacks never run.
  virtual void Cancel() {}
  virtual std::string ToString() const = 0;
};

}  // namespace zq
