// BaseRequest: one request the web request system sends, and sends again for a retry. The request
// holds its caller's typed callbacks and delivers them itself; when an attempt ends it reports the
// outcome to the system that sent it, which answers whether the caller hears of it now:
//
//   void MyRequest::OnAnswer(const Value& value) {
//     if (Settle(Outcome::Success())) _onSuccess(value);         // settled: tell the caller
//   }
//   void MyRequest::OnFailure(bool network, const std::string& text) {
//     if (Settle(Outcome::Failure(network, text))) _onError(text);
//   }
//
// A network failure is kept for a retry (Settle answers false and the system calls Send again
// later); so is an outcome for a request the system no longer holds (dropped by a restart, or the
// system gone). A request that was never sent through a system delivers nothing.
//
// Implementations: HttpRequest<T>, PlayfabRequest<TRequest, TResult>, DownloadAssetBundleRequest;
// the Send... functions beside them build and send them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class IHttpTransport;
}

namespace zq {

class BaseRequest : public std::enable_shared_from_this<BaseRequest> {
 public:
  // How one attempt ended.
  struct Outcome {
    bool Succeeded = false;
    bool IsNetworkError = false;
    // A failure's text, for the failure log.
    std::string ErrorText;

    static Outcome Success() { return {true, false, {}}; }
    static Outcome Failure(bool isNetworkError, std::string errorText) {
      return {false, isNetworkError, std::move(errorText)};
    }
  };
  // Told every ended attempt; true when the caller's callback is to run now.
  using Settler = std::function<bool(BaseRequest&, const Outcome&)>;

  // What the sending system gives the request before its first attempt.
  struct Channel {
    uint32_t Id = 0;
    Settler Settle;
    engine::IHttpTransport* Transport = nullptr;
    // The time-out of each plain HTTP attempt.
    double HttpTimeoutSeconds = 0;
  };

  virtual ~BaseRequest() = default;

  // Starts one attempt; it ends later through Settle.
  virtual void Send() = 0;
  // Drops the attempt in flight, if any: it never settles.
  virtual void Cancel() {}
  virtual std::string ToString() const = 0;
  // The plain HTTP request's text for the failure log (secrets redacted); empty for the others.
  virtual std::string RequestDataText() const { return {}; }

  void Bind(Channel channel) { channel_ = std::move(channel); }
  uint32_t Id() const { return channel_.Id; }

 protected:
  // An attempt ended: true when the caller is to be told now.
  bool Settle(const Outcome& outcome) { return channel_.Settle && channel_.Settle(*this, outcome); }
  // Null until the request is bound.
  engine::IHttpTransport* Transport() const { return channel_.Transport; }
  double HttpTimeoutSeconds() const { return channel_.HttpTimeoutSeconds; }

 private:
  Channel channel_;
};

}  // namespace zq
