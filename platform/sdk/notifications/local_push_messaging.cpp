/*
 * Answers push calls through queued callbacks: a check posts its answer, and an Available answer
 * with no token yet posts a second step that makes one and raises it.
 */
#include "platform/sdk/notifications/local_push_messaging.h"

#include "base/time.h"
#include "platform/engine/log/log.h"

namespace sdk::notifications {

LocalPushMessaging::LocalPushMessaging(PushSettings settings)
    : settings_(std::move(settings)), queue_("push_messaging") {}

void LocalPushMessaging::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  ++dependencyChecks_;
  // The status is copied now, so SetDependencyStatus called before the answer runs affects only
  // later checks.
  const DependencyStatus status = dependencyStatus_;
  queue_.Post([this, status, onDone = std::move(onDone)] {
    // onDone runs before the token step is posted, so a TokenReceived listener it adds is in place
    // when that token is raised.
    if (onDone) onDone(status);
    // The SDK hands out its token once it can run; later checks hand out the same one.
    if (status == DependencyStatus::Available && token_.empty()) {
      queue_.Post([this] { IssueToken(); });
    }
  });
}

void LocalPushMessaging::IssueToken() {
  if (settings_.SenderId.empty()) {
    engine::Log::Error("Push messaging: no sender id configured; no device token");
    return;
  }
  ++tokensIssued_;
  token_ = "local-push-token-" + settings_.SenderId + "-" +
           std::to_string(base::ToUnixMillis(base::UtcNow())) + "-" + std::to_string(tokensIssued_);
  const std::string token = token_;
  tokenReceived_.Raise(token);
}

void LocalPushMessaging::RefreshToken() {
  queue_.Post([this] { IssueToken(); });
}

void LocalPushMessaging::DeliverMessage(PushMessage message) {
  queue_.Post([this, message = std::move(message)] { messageReceived_.Raise(message); });
}

}  // namespace sdk::notifications
