// IInitServices: what the start-up starts once the bundles are in: the local notification
// managers and the app analytics (crash reporting). Bound in the project container by the
// composition root; the start-up goes on without one (logged).
#pragma once

namespace zq {

class IInitServices {
 public:
  virtual ~IInitServices() = default;
  virtual void InitializeLocalNotifications() = 0;
  virtual void InitializeAppCenter() = 0;
};

}  // namespace zq
