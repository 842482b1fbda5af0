// sdk::crashes::ICrashReporting: the crash-reporting hub. Started once with the application
// secret (from settings) and the services to run (crashes, and analytics for IEventTracking);
// afterwards it reports errors the game hands it, with text properties, and the crash of the
// previous run, if there was one.
//
//   if (!hub.IsStarted()) hub.Start(settings.CrashReporting.AppSecret, {Service::Analytics,
//                                                                      Service::Crashes});
//
// Not for: the game's own error log (the tagged logger) or telemetry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::crashes {

enum class Service : int32_t { Analytics = 0, Crashes = 1 };

using Properties = std::vector<std::pair<std::string, std::string>>;

class ICrashReporting {
 public:
  virtual ~ICrashReporting() = default;

  virtual bool IsStarted() const = 0;
  // Starts the hub; false (with a log line, without the secret) when the secret is empty or the
  // hub already runs. A second start is refused, as the SDK refuses it.
  virtual bool Start(const std::string& appSecret, const std::vector<Service>& services) = 0;
  // Reports a handled error; dropped (false) before the hub runs with Service::Crashes.
  virtual bool TrackError(const std::string& message, const Properties& properties) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Whether the previous run ended in a crash; answered on a later frame.
  virtual void HasCrashedInLastSession(std::function<void(bool)> onAnswer) = 0;
};

}  // namespace sdk::crashes
