/*
 * Holds the start state that gates error reports: the one successful Start stores the services,
 * and TrackError keeps an error only if Crashes is among them. The last-session question ignores
 * that gate and is answered through the queue.
 */
#include "platform/sdk/analytics/crashes/local_crash_reporting.h"

#include <algorithm>

#include "platform/engine/log/log.h"

namespace sdk::crashes {

LocalCrashReporting::LocalCrashReporting() : queue_("crash_reporting") {}

bool LocalCrashReporting::Start(const std::string& appSecret,
                                const std::vector<Service>& services) {
  ++startRequests_;
  // Tested before the secret, so a repeated start leaves the first list of services untouched
  // whatever it passes.
  if (started_) {
    engine::Log::Warning("Crash reporting: already started; the second start is ignored");
    return false;
  }
  if (appSecret.empty()) {
    engine::Log::Error("Crash reporting: no application secret configured; not started");
    return false;
  }
  started_ = true;
  services_ = services;
  return true;
}

bool LocalCrashReporting::Runs(Service service) const {
  return started_ && std::find(services_.begin(), services_.end(), service) != services_.end();
}

bool LocalCrashReporting::TrackError(const std::string& message, const Properties& properties) {
  if (!Runs(Service::Crashes)) return false;
  errors_.push_back({message, properties});
  return true;
}

void LocalCrashReporting::HasCrashedInLastSession(std::function<void(bool)> onAnswer) {
  // Copied at the call, so changing the setting later does not alter an answer already queued.
  const bool crashed = crashedInLastSession_;
  queue_.Post([onAnswer = std::move(onAnswer), crashed] {
    if (onAnswer) onAnswer(crashed);
  });
}

}  // namespace sdk::crashes
