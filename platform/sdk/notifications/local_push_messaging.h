// sdk::notifications::LocalPushMessaging: the push messaging stand-in. Its dependency check
// answers on the next frame (Available unless the test says otherwise); a frame after an
// Available answer it issues the device token for the sender id of its settings, once per
// process unless RefreshToken asks for a new one. A sender id left empty issues no token (the
// SDK cannot register), with a log line. Tests deliver messages with DeliverMessage.
#pragma once

#include <cstdint>

#include "platform/sdk/common/frame_queue.h"
#include "platform/sdk/common/sdk_settings.h"
#include "platform/sdk/notifications/push_messaging.h"

namespace sdk::notifications {

class LocalPushMessaging : public IPushMessaging {
 public:
  explicit LocalPushMessaging(PushSettings settings);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  base::Event<void(const std::string&)>& TokenReceived() override { return tokenReceived_; }
  base::Event<void(const PushMessage&)>& MessageReceived() override { return messageReceived_; }

  // Test controls.
  void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
  // Issues a new token on the next frame (as after the SDK's token refresh).
  void RefreshToken();
  // Raises MessageReceived on the next frame.
  void DeliverMessage(PushMessage message);

  // What was asked and handed out.
  int DependencyChecks() const { return dependencyChecks_; }
  const std::string& CurrentToken() const { return token_; }
  int TokensIssued() const { return tokensIssued_; }

 private:
  void IssueToken();

  PushSettings settings_;
  FrameQueue queue_;
  base::Event<void(const std::string&)> tokenReceived_;
  base::Event<void(const PushMessage&)> messageReceived_;
  DependencyStatus dependencyStatus_ = DependencyStatus::Available;
  int dependencyChecks_ = 0;
  std::string token_;
  int tokensIssued_ = 0;
};

}  // namespace sdk::notifications
