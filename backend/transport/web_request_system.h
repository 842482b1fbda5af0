// WebRequestSystem: the implementation of IWebRequestSystem, a single instance of the project
// container that lives for the whole process.
//
// Settling. A success clears the connection issue, removes the pending request and calls the
// caller's success callback. A failure that is not a network failure clears the issue, removes
// the request, logs under the Server tag "Web response error: <error> with request data:
// <request text, secrets redacted>" and calls the caller's error callback. A network failure
// (a transport failure of an HTTP request or a bundle download; of the backend operations only
// the service-unavailable code 1123) counts a retry: past the configured number of retries the
// request is dropped and the connection-error popup opens, without calling back; otherwise the
// connection issue is set and the same request is sent again (same id) after
// WaitingTimeForNextRetry + WaitingTimeGrow x retries seconds of game time.
//
// Bundle downloads wait in a queue. One more starts while the number in flight is at most the
// limit: 1 during a connection issue, otherwise 3 on a local-area network and 1 on a carrier
// network or without reachability (so up to 4 or 2 run at once). An attempt is made on every
// bundle send and whenever a bundle download settles.
//
// Restart (OnAppRestart): the connection issue is cleared, and the pending requests, the
// scheduled retries and the bundle queue are dropped without calling back: their callbacks
// would reach objects the restart destroys. An answer that arrives later for an id that is no
// longer pending is ignored. Ids keep increasing across restarts.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "backend/transport/base_request.h"
#include "backend/transport/i_connection_issue_overlay.h"
#include "backend/transport/i_web_request_system.h"
#include "backend/transport/web_request_system_config.h"
#include "platform/engine/http/http_transport.h"
#include "platform/routines/routine.h"

namespace routines {
class Scheduler;
}

namespace zq {

class WebRequestSystem final : public IWebRequestSystem {
 public:
  // One request that is in flight or waiting for a retry.
  struct PendingRequest {
    uint32_t Id = 0;
    // Holds the caller's callbacks and sends again for a retry.
    std::shared_ptr<BaseRequest> Request;
    int32_t NumberOfRetries = 0;
  };

  // The transport must outlive the system.
  WebRequestSystem(WebRequestSystemConfig config, engine::IHttpTransport& transport);
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  void Send(std::shared_ptr<BaseRequest> request) override;
  void SendAssetBundle(std::shared_ptr<BaseRequest> request) override;
  bool HasConnectionIssue() const override { return _hasConnectionIssue; }

  // The screen told about connection issues; none (or an expired one) is skipped.
  void SetConnectionIssueOverlay(std::weak_ptr<IConnectionIssueOverlay> overlay) {
    overlay_ = std::move(overlay);
  }

  // Subscribed to the game's restart event.
  void OnAppRestart();

  size_t PendingCount() const { return _pendingRequests.size(); }
  size_t PendingAssetBundleCount() const { return _pendingAssetBundleRequests.size(); }
  size_t QueuedAssetBundleCount() const { return _assetBundleRequestsQueue.size(); }
  // The id the next send takes.
  uint32_t NextId() const { return _index; }
  // How many bundle downloads may be in flight before one more starts (see above).
  int32_t AssetBundleLimit() const;

 private:
  uint32_t GetNextId();
  // Gives the request its id and its way back here; the pending entry that will hold it.
  std::shared_ptr<PendingRequest> Prepare(std::shared_ptr<BaseRequest> request);
  void RegisterAndSend(std::shared_ptr<PendingRequest> pending);
  // An attempt of request `id` ended; true when its caller is to be told now.
  bool OnSettled(uint32_t id, const BaseRequest::Outcome& outcome);
  std::shared_ptr<PendingRequest> RemovePendingRequest(uint32_t id);
  void TryStartNextAssetBundle();
  void SetConnectionIssue(bool hasIssue);
  void Retry(const std::shared_ptr<PendingRequest>& pending);
  void KillRetries();

  uint32_t _index = 0;
  bool _hasConnectionIssue = false;
  std::map<uint32_t, std::shared_ptr<PendingRequest>> _pendingRequests;
  std::map<uint32_t, std::shared_ptr<PendingRequest>> _pendingAssetBundleRequests;
  std::deque<std::shared_ptr<PendingRequest>> _assetBundleRequestsQueue;
  float _waitingTimeGrow;
  float _maxOfRetries;
  float _waitingTimeForNextRetry;
  double httpTimeoutSeconds_;
  engine::IHttpTransport& transport_;
  std::weak_ptr<IConnectionIssueOverlay> overlay_;
  // Scheduled retries by request id, and the scheduler they run on.
  std::map<uint32_t, routines::Handle> retries_;
  routines::Scheduler* retryScheduler_ = nullptr;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
