// Test doubles for the web request system: a transport whose requests the test completes by
// hand, and a connection-issue overlay that records what it was told.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/transport/i_connection_issue_overlay.h"
#include "platform/engine/http/http_transport.h"

namespace zq::testing {

class ManualTransport final : public engine::IHttpTransport {
 public:
  struct Sent {
    engine::HttpRequestId id;
    engine::HttpRequest request;
    engine::HttpCompletion onDone;
  };

  engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCompletion onDone,
                             engine::HttpProgress) override {
    const engine::HttpRequestId id = next_++;
    inFlight_[id] = Sent{id, std::move(request), std::move(onDone)};
    ++sendCount_;
    return id;
  }
  bool Cancel(engine::HttpRequestId id) override { return inFlight_.erase(id) > 0; }
  void RegisterLocalHost(std::string, engine::LocalHostHandler) override {}
  void UnregisterLocalHost(std::string_view) override {}
  void Defer(std::function<void()> fn) override { deferred_.push_back(std::move(fn)); }
  void Pump() override {
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : deferred) fn();
  }

  size_t InFlightCount() const { return inFlight_.size(); }
  int SendCount() const { return sendCount_; }
  // The oldest request in flight whose URL is `url` (any when empty); 0 when none.
  engine::HttpRequestId Oldest(const std::string& url = {}) const {
    for (const auto& [id, sent] : inFlight_) {
      if (url.empty() || sent.request.url == url) return id;
    }
    return 0;
  }
  const engine::HttpRequest& RequestOf(engine::HttpRequestId id) const {
    return inFlight_.at(id).request;
  }
  // Answers a request in flight.
  void Complete(engine::HttpRequestId id, const engine::HttpResponse& response) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    engine::HttpCompletion onDone = std::move(it->second.onDone);
    inFlight_.erase(it);
    onDone(response);
  }

 private:
  engine::HttpRequestId next_ = 1;
  int sendCount_ = 0;
  std::map<engine::HttpRequestId, Sent> inFlight_;
  std::vector<std::function<void()>> deferred_;
};

class RecordingOverlay final : public IConnectionIssueOverlay {
 public:
  void ManageConnectionIssue(bool hasIssue) override { calls.push_back(hasIssue); }
  void ShowConnectionErrorPopUp() override { ++popUps; }

  std::vector<bool> calls;
  int popUps = 0;
};

}  // namespace zq::testing
