// PlayFabAnalyticsService: reports 26 telemetry events to the backend's own event store, each
// as one call of the cloud-script function "SendAnalyticsEvent" (PlayFabAnalyticsEvent, made by
// the mappers of playfab_mappers.h). The calls show no waiting screen and nothing is attached to
// them: a failed call is neither retried nor shown, and never reaches the flow that raised the
// event.
//
// One single instance of the project container, built with it (PlayFabAnalyticsInstaller); the
// constructor makes every subscription. It has no other operation.
#pragma once

#include <functional>
#include <memory>

#include "analytics/playfab/playfab_analytics_event.h"
#include "analytics/reporting/reporting_service.h"
#include "platform/di/installer.h"

namespace zq {

class PlayFabAnalyticsService final : public ReportingService {
 public:
  // Where the events go: by default a pooled cloud-script call each.
  using Send = std::function<void(const PlayFabAnalyticsEvent&)>;

  explicit PlayFabAnalyticsService(std::shared_ptr<ITelemetryObserver> observer,
                                   Send send = &PlayFabAnalyticsService::CallServer);

  // One "SendAnalyticsEvent" call of the event, without the waiting screen.
  static void CallServer(const PlayFabAnalyticsEvent& event);
};

// Binds PlayFabAnalyticsService as a single instance built with the container.
class PlayFabAnalyticsInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
