// sdk::attribution::LocalAttribution: the attribution SDK stand-in. It keeps the settings it
// was given and every event, with whether the SDK had been initialised when it came (events
// before initialisation are kept by the real SDK and sent once it starts; here they are only
// marked).
#pragma once

#include <vector>

#include "platform/sdk/analytics/attribution/attribution.h"
#include "platform/sdk/common/frame_queue.h"

namespace sdk::attribution {

class LocalAttribution : public IAttribution {
 public:
  struct TrackedEvent {
    std::string EventName;
    EventValues Values;
    bool AfterInit = false;
  };

  LocalAttribution();

  void SetDeveloperKey(const std::string& developerKey) override;
  void SetIsDebug(bool debug) override { debug_ = debug; }
  void SetAppId(const std::string& appId) override { appId_ = appId; }
  void Init(const std::string& developerKey, const std::string& callbackObjectName,
            std::function<void(bool)> onInitialized = {}) override;
  bool IsInitialized() const override { return initialized_; }
  void TrackRichEvent(const std::string& eventName, const EventValues& eventValues) override;
  void TrackAppLaunch() override { ++appLaunches_; }

  // What was asked. The key itself is not kept in the open: only whether one was set.
  bool HasDeveloperKey() const { return !developerKey_.empty(); }
  bool DeveloperKeyIs(const std::string& key) const { return developerKey_ == key; }
  bool IsDebug() const { return debug_; }
  const std::string& AppId() const { return appId_; }
  const std::string& CallbackObjectName() const { return callbackObjectName_; }
  int InitRequests() const { return initRequests_; }
  int AppLaunches() const { return appLaunches_; }
  const std::vector<TrackedEvent>& Events() const { return events_; }

 private:
  FrameQueue queue_;
  std::string developerKey_;
  bool debug_ = false;
  std::string appId_;
  std::string callbackObjectName_;
  int initRequests_ = 0;
  bool initialized_ = false;
  int appLaunches_ = 0;
  std::vector<TrackedEvent> events_;
};

}  // namespace sdk::attribution
