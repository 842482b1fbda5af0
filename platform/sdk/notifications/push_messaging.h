// sdk::notifications::IPushMessaging: the push messaging SDK. After its dependency check has
// answered Available, the SDK hands out the device's registration token (and a new one when it
// is refreshed) through TokenReceived, and every incoming message through MessageReceived.
//
//   push.CheckAndFixDependencies([&](sdk::DependencyStatus s) {
//     if (s != sdk::DependencyStatus::Available) return;
//     push.TokenReceived().Add(onToken);   // the token is a secret: never logged
//     push.MessageReceived().Add(onMessage);
//   });
//
// Not for: registering the token with the backend (sdk::backend's push registration).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/event.h"
#include "platform/sdk/common/dependency_status.h"

namespace sdk::notifications {

struct PushMessage {
  std::string From;
  std::string MessageId;
  std::string Title;
  std::string Body;
  std::map<std::string, std::string> Data;
};

class IPushMessaging {
 public:
  virtual ~IPushMessaging() = default;

  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual base::Event<void(const std::string&)>& TokenReceived() = 0;
  virtual base::Event<void(const PushMessage&)>& MessageReceived() = 0;
};

}  // namespace sdk::notifications
