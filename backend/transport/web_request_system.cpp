/*
 * Carries requests from sending to settling. Prepare gives a request its id and a Settle hook that
 * leads back to OnSettled; plain requests then go straight to RegisterAndSend, bundle downloads
 * through the queue first. OnSettled looks the id up in _pendingRequests, the map that decides
 * whether an answer still counts, and either removes the entry or hands it to Retry, which leaves
 * it there for a resend or gives it up. A started bundle download sits in two maps:
 * _pendingRequests for its answer, _pendingAssetBundleRequests for the limit.
 */
#include "backend/transport/web_request_system.h"

#include "frame/logging/logger_util.h"
#include "platform/engine/http/network_reachability.h"
#include "platform/routines/scheduler.h"

namespace zq {

WebRequestSystem::WebRequestSystem(WebRequestSystemConfig config, engine::IHttpTransport& transport)
    : _waitingTimeGrow(config.WaitingTimeGrow()),
      _maxOfRetries(config.NumberOfRetry()),
      _waitingTimeForNextRetry(config.WaitingTimeForNextRetry()),
      httpTimeoutSeconds_(config.HttpTimeoutSeconds()),
      transport_(transport) {}

WebRequestSystem::~WebRequestSystem() {
  // Late answers see the expired token and do nothing; retries still scheduled are killed
  // when their scheduler is still the running one.
  alive_.reset();
  KillRetries();
}

uint32_t WebRequestSystem::GetNextId() {
  return _index++;  // unsigned: wraps at 2^32
}

std::shared_ptr<WebRequestSystem::PendingRequest> WebRequestSystem::Prepare(
    std::shared_ptr<BaseRequest> request) {
  auto pending = std::make_shared<PendingRequest>();
  pending->Id = GetNextId();
  // The Settle hook holds a raw this, guarded by this weak token: once the destructor has reset
  // alive_, the hook returns false without touching the system.
  std::weak_ptr<char> alive = alive_;
  request->Bind({.Id = pending->Id,
                 .Settle =
                     [this, alive](BaseRequest& settled, const BaseRequest::Outcome& outcome) {
                       // Late answers after the system is gone reach no one.
                       return !alive.expired() && OnSettled(settled.Id(), outcome);
                     },
                 .Transport = &transport_,
                 .HttpTimeoutSeconds = httpTimeoutSeconds_});
  pending->Request = std::move(request);
  return pending;
}

void WebRequestSystem::Send(std::shared_ptr<BaseRequest> request) {
  if (!request) return;
  RegisterAndSend(Prepare(std::move(request)));
}

void WebRequestSystem::SendAssetBundle(std::shared_ptr<BaseRequest> request) {
  if (!request) return;
  _assetBundleRequestsQueue.push_back(Prepare(std::move(request)));
  TryStartNextAssetBundle();
}

void WebRequestSystem::RegisterAndSend(std::shared_ptr<PendingRequest> pending) {
  // Registered before it is sent, because OnSettled ignores an id it cannot find, even if the
  // answer comes from inside Send. The local pointer keeps the request alive should that answer
  // remove the entry.
  std::shared_ptr<BaseRequest> request = pending->Request;
  _pendingRequests[pending->Id] = std::move(pending);
  request->Send();
}

int32_t WebRequestSystem::AssetBundleLimit() const {
  if (_hasConnectionIssue) return 1;
  return engine::GetNetworkReachability() == engine::NetworkReachability::ViaLocalArea ? 3 : 1;
}

void WebRequestSystem::TryStartNextAssetBundle() {
  if (_assetBundleRequestsQueue.empty()) return;
  // Tested before the new one is counted: up to limit + 1 run at once.
  if (static_cast<int64_t>(_pendingAssetBundleRequests.size()) > AssetBundleLimit()) return;
  std::shared_ptr<PendingRequest> next = std::move(_assetBundleRequestsQueue.front());
  _assetBundleRequestsQueue.pop_front();
  _pendingAssetBundleRequests[next->Id] = next;
  RegisterAndSend(std::move(next));
}

std::shared_ptr<WebRequestSystem::PendingRequest> WebRequestSystem::RemovePendingRequest(
    uint32_t id) {
  // Plain requests are not in this map, so they start nothing here. The slot is freed first
  // because TryStartNextAssetBundle counts the map's size.
  if (_pendingAssetBundleRequests.erase(id) > 0) TryStartNextAssetBundle();
  auto it = _pendingRequests.find(id);
  if (it == _pendingRequests.end()) return nullptr;
  std::shared_ptr<PendingRequest> pending = std::move(it->second);
  _pendingRequests.erase(it);
  return pending;
}

bool WebRequestSystem::OnSettled(uint32_t id, const BaseRequest::Outcome& outcome) {
  // An answer for a request that is no longer pending (dropped by a restart) is ignored.
  auto it = _pendingRequests.find(id);
  if (it == _pendingRequests.end()) return false;
  if (!outcome.Succeeded && outcome.IsNetworkError) {
    // A copy of the pointer, not a reference into the map: Retry may remove the entry and still
    // reads its id and count afterwards.
    std::shared_ptr<PendingRequest> pending = it->second;
    Retry(pending);
    return false;
  }
  // Cleared before the removal, so the bundle start inside RemovePendingRequest no longer sees the
  // limit of 1 that a connection issue imposes.
  SetConnectionIssue(false);
  std::shared_ptr<PendingRequest> pending = RemovePendingRequest(id);
  if (!pending) return false;
  if (!outcome.Succeeded) {
    LoggerUtil::LogError(LoggerTags::Server,
                         "Web response error: " + outcome.ErrorText +
                             " with request data: " + pending->Request->RequestDataText());
  }
  return true;
}

void WebRequestSystem::Retry(const std::shared_ptr<PendingRequest>& pending) {
  ++pending->NumberOfRetries;
  // The count includes the failure just seen. With a maximum of 5, failures one to five lead to a
  // resend; the sixth makes the count 6, and the request is dropped and logged as failed after 5
  // retries.
  if (_maxOfRetries < static_cast<float>(pending->NumberOfRetries)) {
    RemovePendingRequest(pending->Id);
    LoggerUtil::LogError(LoggerTags::Server, "Request " + std::to_string(pending->Id) +
                                                 " failed after " +
                                                 std::to_string(pending->NumberOfRetries - 1) +
                                                 " retries: connection error");
    if (auto overlay = overlay_.lock()) overlay->ShowConnectionErrorPopUp();
    return;
  }
  SetConnectionIssue(true);
  const float wait =
      _waitingTimeForNextRetry + _waitingTimeGrow * static_cast<float>(pending->NumberOfRetries);
  const uint32_t id = pending->Id;
  std::weak_ptr<char> alive = alive_;
  // Carries the id rather than the entry, so a restart that drops the entry turns the resend into
  // a no-op. The handle is erased before Send, since a Send that fails at once may store a new
  // handle under the same id.
  auto resend = [this, alive, id] {
    if (alive.expired()) return;
    retries_.erase(id);
    auto it = _pendingRequests.find(id);
    if (it == _pendingRequests.end()) return;
    std::shared_ptr<BaseRequest> request = it->second->Request;
    request->Send();
  };
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  if (scheduler == nullptr) {
    // Without a running engine nothing can wait: send again at once.
    resend();
    return;
  }
  retryScheduler_ = scheduler;
  retries_[id] = scheduler->DelayedCall(wait, std::move(resend));
}

void WebRequestSystem::SetConnectionIssue(bool hasIssue) {
  _hasConnectionIssue = hasIssue;
  if (auto overlay = overlay_.lock()) overlay->ManageConnectionIssue(hasIssue);
}

void WebRequestSystem::KillRetries() {
  // The pointer is compared before it is used: if another scheduler runs now, the old one may be
  // gone, so its handles are just forgotten. A retry that still fires stops at the alive_ check or
  // at the missing id.
  if (retryScheduler_ != nullptr && retryScheduler_ == routines::Scheduler::Current()) {
    for (const auto& [id, handle] : retries_) retryScheduler_->Kill(handle);
  }
  retries_.clear();
}

void WebRequestSystem::OnAppRestart() {
  SetConnectionIssue(false);
  KillRetries();
  // Taken out first: a cancel may not call back, but nothing here may see half-cleared maps.
  std::map<uint32_t, std::shared_ptr<PendingRequest>> dropped;
  dropped.swap(_pendingRequests);
  _pendingAssetBundleRequests.clear();
  _assetBundleRequestsQueue.clear();
  for (auto& [id, pending] : dropped) {
    if (pending->Request) pending->Request->Cancel();
  }
  if (!dropped.empty()) {
    LoggerUtil::Log(LoggerTags::Server,
                    "Restart: dropped " + std::to_string(dropped.size()) + " pending requests");
  }
}

}  // namespace zq
