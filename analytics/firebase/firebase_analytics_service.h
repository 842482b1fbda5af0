// FirebaseAnalyticsService: logs 13 telemetry events to the product-analytics SDK as named
// events with typed parameters (firebase_mappers.h); the screen and interaction events carry the
// consent platform's fields of the service's own PLXMapper.
//
// FirebaseInstaller binds it as a single instance built with the container, then starts the
// SDK's dependency check: collection is switched on when it answers Available ("Firebase
// enabled"); otherwise an error line names the status and events are still logged.
#pragma once

#include <memory>

#include "analytics/firebase/firebase_mappers.h"
#include "analytics/reporting/reporting_service.h"
#include "platform/di/installer.h"

namespace zq {

class FirebaseAnalyticsService final : public ReportingService {
 public:
  // `authSystem` may be null (no consent platform): the platform's fields are then left out.
  FirebaseAnalyticsService(std::shared_ptr<ITelemetryObserver> observer,
                           std::shared_ptr<sdk::analytics::IEventLog> sdk,
                           std::shared_ptr<IAuthenticationSystem> authSystem,
                           std::function<base::TimePoint()> serverTime = {});

  void TrackRichEvent(const std::string& eventName,
                      const FirebaseAnalyticEventData::ParameterList& eventValues);

 private:
  std::shared_ptr<sdk::analytics::IEventLog> _sdk;
};

class FirebaseInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
