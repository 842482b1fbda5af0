// AppCenterAnalyticsService: sends the screen and interaction telemetry events to the
// crash-reporting hub's analytics under the league body's naming scheme: the event
// "Qrv.Apps.<platform>.ScreenView" with Qrv.ScreenName (and Qrv.Jugador when a card name was
// given), or "Qrv.Apps.<platform>.Interaction" with Qrv.Action and Qrv.Label (the category is
// not sent); then every consent-platform field of the service's own PLXMapper with "Qrv." in
// front. <platform> is "iOS" on Apple phones, otherwise the engine's platform name.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/reporting/base_mapper.h"
#include "analytics/reporting/plx_mapper.h"
#include "analytics/reporting/reporting_service.h"
#include "platform/di/installer.h"
#include "platform/sdk/analytics/tracking/event_tracking.h"

namespace zq {

struct AppCenterAnalyticsEventData {
  AppCenterAnalyticsEventData(std::string eventName, sdk::analytics::Properties parameters)
      : EventName(std::move(eventName)), Parameters(std::move(parameters)) {}
  std::string EventName;
  sdk::analytics::Properties Parameters;
};

namespace appcenter {

// The platform word of the event names.
std::string PlatformWord();

class OpenScreenMapper final
    : public BaseMapper<OpenScreenTelemetryEvent, AppCenterAnalyticsEventData> {
 public:
  explicit OpenScreenMapper(std::shared_ptr<PLXMapper> plxMapper)
      : _plxMapper(std::move(plxMapper)) {}
  std::optional<AppCenterAnalyticsEventData> Map(
      const OpenScreenTelemetryEvent& parameters) const override;

 private:
  std::shared_ptr<PLXMapper> _plxMapper;
};

class InteractionEventMapper final
    : public BaseMapper<InteractionEventTelemetryEvent, AppCenterAnalyticsEventData> {
 public:
  explicit InteractionEventMapper(std::shared_ptr<PLXMapper> plxMapper)
      : _plxMapper(std::move(plxMapper)) {}
  std::optional<AppCenterAnalyticsEventData> Map(
      const InteractionEventTelemetryEvent& parameters) const override;

 private:
  std::shared_ptr<PLXMapper> _plxMapper;
};

}  // namespace appcenter

class AppCenterAnalyticsService final : public ReportingService {
 public:
  // `authSystem` may be null (no consent platform): the platform's fields are then left out.
  AppCenterAnalyticsService(std::shared_ptr<ITelemetryObserver> observer,
                            std::shared_ptr<sdk::analytics::IEventTracking> sdk,
                            std::shared_ptr<IAuthenticationSystem> authSystem,
                            std::function<base::TimePoint()> serverTime = {});

  void TrackRichEvent(const std::string& eventName, const sdk::analytics::Properties& eventValues);

 private:
  std::shared_ptr<sdk::analytics::IEventTracking> _sdk;
};

class AppCenterAnalyticsInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
