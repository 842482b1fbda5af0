// sdk::crashes::LocalCrashReporting: the crash-reporting hub stand-in. It keeps what it was
// asked (start, services, errors, user id) for tests, and answers the last-session question on
// the next frame with what the test sets (false by default).
#pragma once

#include <vector>

#include "platform/sdk/analytics/crashes/crash_reporting.h"
#include "platform/sdk/common/frame_queue.h"

namespace sdk::crashes {

class LocalCrashReporting : public ICrashReporting {
 public:
  struct TrackedError {
    std::string Message;
    Properties Props;
  };

  LocalCrashReporting();

  bool IsStarted() const override { return started_; }
  bool Start(const std::string& appSecret, const std::vector<Service>& services) override;
  bool TrackError(const std::string& message, const Properties& properties) override;
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void HasCrashedInLastSession(std::function<void(bool)> onAnswer) override;

  // Test controls and what was asked.
  void SetCrashedInLastSession(bool crashed) { crashedInLastSession_ = crashed; }
  int StartRequests() const { return startRequests_; }
  const std::vector<Service>& Services() const { return services_; }
  bool Runs(Service service) const;
  const std::vector<TrackedError>& Errors() const { return errors_; }
  const std::string& UserId() const { return userId_; }

 private:
  FrameQueue queue_;
  bool started_ = false;
  int startRequests_ = 0;
  std::vector<Service> services_;
  std::vector<TrackedError> errors_;
  std::string userId_;
  bool crashedInLastSession_ = false;
};

}  // namespace sdk::crashes
