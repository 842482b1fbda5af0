// sdk::attribution::IAttribution: the install-attribution SDK. The game sets the developer key
// (from settings), the debug mode and the application id, then initialises it with the key and
// the name of the scene object that receives its callbacks; events carry a name and text
// parameters in order.
//
//   sdk.SetDeveloperKey(settings.Attribution.DeveloperKey);
//
// Not for: product analytics (sdk::analytics).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::attribution {

using EventValues = std::vector<std::pair<std::string, std::string>>;

class IAttribution {
 public:
  virtual ~IAttribution() = default;

  virtual void SetDeveloperKey(const std::string& developerKey) = 0;
  virtual void SetIsDebug(bool debug) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  // Starts the SDK. The outcome reaches `onInitialized` on a later frame: true once started,
  // false when the key is empty or differs from the one set (a log line says so, without it).
  virtual void Init(const std::string& developerKey, const std::string& callbackObjectName,
                    std::function<void(bool)> onInitialized = {}) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void TrackRichEvent(const std::string& eventName, const EventValues& eventValues) = 0;
  virtual void TrackAppLaunch() = 0;
};

}  // namespace sdk::attribution
