// The engine's HTTP transport interface.
//
// Send queues a request and returns at once; the completion callback runs later on the main
// thread, inside Pump, which the engine calls once per frame. A callback never runs inside the
// Send that queued it, so callers may send from anywhere, callbacks included.
//
// In-process hosts: RegisterLocalHost(host, handler) makes every request whose URL names that
// host be answered by the handler at the next Pump, without sockets. The embedded backend
// serves its content through such a host; pointed at a real host the same request goes over
// the network.
//
// Defer(fn) runs fn at the next Pump, after the completions: the way for in-process services
// layered on the transport to answer "a frame later" as a network would.
//
//   transport.Send({.method = HttpMethod::Get, .url = "https://host/file"},
//                  [](const HttpResponse& r) { if (r.Succeeded()) Use(r.Bytes()); });
//   ... every frame: transport.Pump();
//
// Tests replace the transport with their own implementation of this interface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/http/http_request.h"

namespace engine {

using HttpRequestId = uint64_t;
using HttpCompletion = std::function<void(const HttpResponse&)>;
// Bytes of the answer body received so far; called from Pump when the count grew.
using HttpProgress = std::function<void(uint64_t bytesReceived)>;
// Answers a request to an in-process host; runs inside Pump.
using LocalHostHandler = std::function<HttpResponse(const HttpRequest&)>;

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;

  // Queues the request; onDone runs exactly once, inside a later Pump, unless cancelled.
  virtual HttpRequestId Send(HttpRequest request, HttpCompletion onDone,
                             HttpProgress onProgress) = 0;
  HttpRequestId Send(HttpRequest request, HttpCompletion onDone) {
    return Send(std::move(request), std::move(onDone), HttpProgress{});
  }
  // Drops a request that has not completed; its callbacks never run. False when unknown.
  virtual bool Cancel(HttpRequestId id) = 0;

  virtual void RegisterLocalHost(std::string host, LocalHostHandler handler) = 0;
  virtual void UnregisterLocalHost(std::string_view host) = 0;

  virtual void Defer(std::function<void()> fn) = 0;

  // Advances every request; runs the callbacks that are due. Once per frame.
  virtual void Pump() = 0;
};

}  // namespace engine
