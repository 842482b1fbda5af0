// IHttpTransport on libcurl's multi interface: no threads, polled by Pump once per frame.
//
// Time-outs are measured on the clock given at construction (the engine's time in the app, a
// fake clock in tests), from the Send: a request still unanswered when its time-out has passed
// completes with a network error. Only http and https URLs are fetched. Redirects and the cap
// on an answer's size follow the request (http_request.h); a redirect keeps the time-out of the
// first send.
//
// libcurl is loaded when the first request goes over the network (a request to an in-process
// host needs none); where it cannot be loaded such requests fail as network errors that say so.
//
// What it is not for: streaming or very large downloads to disk (answers are kept in memory).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/http/http_transport.h"

namespace engine {

class CurlTransport final : public IHttpTransport {
 public:
  // Seconds on a monotonic clock.
  using Clock = std::function<double()>;

  // Without a clock the transport uses the process's monotonic clock.
  explicit CurlTransport(Clock clock = {});
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  using IHttpTransport::Send;
  HttpRequestId Send(HttpRequest request, HttpCompletion onDone, HttpProgress onProgress) override;
  bool Cancel(HttpRequestId id) override;
  void RegisterLocalHost(std::string host, LocalHostHandler handler) override;
  void UnregisterLocalHost(std::string_view host) override;
  void Defer(std::function<void()> fn) override;
  void Pump() override;

  // Requests sent and not yet completed.
  size_t PendingCount() const;
  // Blocks until a socket of a pending request has activity or maxMilliseconds have passed;
  // returns at once when no request is on the network. For an idle main loop and for tests
  // that wait for a loopback server between frames.
  void WaitForActivity(int maxMilliseconds);

  struct Entry;  // one request in flight (internal)

 private:
  // Sends the entry's request on its route: refused, in-process host, or libcurl.
  void Dispatch(Entry& entry);
  // Settles the entry, unless its answer is a redirect its request follows.
  void Finish(Entry& entry);
  bool FollowRedirect(Entry& entry);
  void ReleaseCurl(Entry& entry);
  // Loads libcurl and makes the multi handle, on the first request over the network.
  bool StartMulti();

  Clock clock_;
  void* multi_ = nullptr;  // CURLM*
  HttpRequestId nextId_ = 1;
  uint64_t pumpCount_ = 0;
  std::map<HttpRequestId, std::unique_ptr<Entry>> entries_;
  // Entries taken out of entries_ by the current Pump and not yet called back; Cancel marks
  // them so that an earlier callback of the same Pump can still drop a later one.
  std::vector<std::unique_ptr<Entry>>* completing_ = nullptr;
  std::map<std::string, LocalHostHandler, std::less<>> localHosts_;
  struct Deferred {
    uint64_t queuedAtPump;
    std::function<void()> fn;
  };
  std::vector<Deferred> deferred_;
};

}  // namespace engine
