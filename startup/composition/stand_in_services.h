// Small stand-ins for the project services whose subsystems are not built yet (analytics
// reporting, the app analytics start, the tutorial). Each
// sits behind the contract the real service will bind, starts as the real one does (the
// analytics reporters subscribe to their telemetry events and start their vendor SDKs), says so in
// one log line, and otherwise records what it was asked. The vendor SDKs beneath them are the
// platform's own (platform/sdk/). Each stand-in is replaced when its own subsystem is built;
// nothing outside the composition root names them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/storage/i_local_storage.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/di/lifecycle.h"
#include "platform/sdk/analytics/attribution/attribution.h"
#include "platform/sdk/analytics/liveops/live_ops.h"
#include "platform/sdk/common/sdk_settings.h"
#include "startup/init/i_init_services.h"
#include "ui/manager/ui_manager.h"

namespace zq {

class IWebRequestSystem;

// An analytics reporter: one recording reaction subscribed to each of its event types, in order.
class StandInAnalyticsService {
 public:
  virtual ~StandInAnalyticsService() = default;

  const std::string& Name() const { return name_; }
  // The telemetry events received, by event name, in order.
  const std::vector<std::string>& Reported() const { return *reported_; }
  size_t Subscriptions() const { return subscriptions_; }

 protected:
  StandInAnalyticsService(std::string name, std::shared_ptr<ITelemetryObserver> observer);
  template <class... Events>
  void SubscribeTo();
  void Started(const std::string& detail = "") const;

 private:
  template <class Event>
  void SubscribeOne();

  std::string name_;
  std::shared_ptr<ITelemetryObserver> observer_;
  std::shared_ptr<std::vector<std::string>> reported_ =
      std::make_shared<std::vector<std::string>>();
  size_t subscriptions_ = 0;
};

// The backend analytics service: 26 event types.
class StandInPlayFabAnalyticsService final : public StandInAnalyticsService {
 public:
  explicit StandInPlayFabAnalyticsService(std::shared_ptr<ITelemetryObserver> observer);
};

// The attribution SDK's reporter: starts the SDK with its developer key, debug mode and iOS
// store id, then 11 event types.
class StandInAppsFlyerService final : public StandInAnalyticsService {
 public:
  // The name of the object that receives the SDK's callbacks.
  static constexpr const char* kCallbackObjectName = "AppsFlyerService";

  StandInAppsFlyerService(std::shared_ptr<ITelemetryObserver> observer,
                          std::shared_ptr<sdk::attribution::IAttribution> attribution,
                          const sdk::AttributionSettings& settings);

 private:
  std::shared_ptr<sdk::attribution::IAttribution> attribution_;
};

// The mobile analytics SDK's reporter: the same 11 types, then screens and interactions.
class StandInFirebaseAnalyticsService final : public StandInAnalyticsService {
 public:
  explicit StandInFirebaseAnalyticsService(std::shared_ptr<ITelemetryObserver> observer);
};

// The crash-reporting SDK's reporter: screens and interactions.
class StandInAppCenterAnalyticsService final : public StandInAnalyticsService {
 public:
  explicit StandInAppCenterAnalyticsService(std::shared_ptr<ITelemetryObserver> observer);
};

// The live-operations SDK's reporter: configures and starts the SDK, then logins and real-money
// purchases.
class StandInScaleSdkService final : public StandInAnalyticsService {
 public:
  StandInScaleSdkService(std::shared_ptr<ITelemetryObserver> observer,
                         std::shared_ptr<sdk::liveops::ILiveOps> liveOps,
                         const sdk::LiveOpsSettings& settings);

 private:
  std::shared_ptr<sdk::liveops::ILiveOps> liveOps_;
};

// What the start-up starts after the bundles: the notification managers follow the caches of
// this pass (a restart rebuilt them), and the app analytics, which only says so.
class StandInInitServices final : public IInitServices {
 public:
  void InitializeLocalNotifications() override;
  void InitializeAppCenter() override;
};

// The tutorial: no chapter ever plays, so the back key is never held back.
class ITutorialManager : public ITutorialPlayingQuery {};

class StandInTutorialManager final : public ITutorialManager {
 public:
  bool IsPlayingTutorialChapter() override { return false; }
};

}  // namespace zq
