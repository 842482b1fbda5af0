// ScaleSdkService: configures and starts the live-operations analytics SDK when the project
// container is built (package identifier and access token from the settings; the token never
// reaches a log line), then tells it the backend player id after each login and records every
// real-money purchase. Its two reactions call the service directly; there are no mappers.
#pragma once

#include <memory>

#include "analytics/reporting/reporting_service.h"
#include "platform/di/installer.h"
#include "platform/sdk/analytics/liveops/live_ops.h"

namespace zq {

class ScaleSdkService final : public ReportingService {
 public:
  ScaleSdkService(std::shared_ptr<ITelemetryObserver> observer,
                  std::shared_ptr<sdk::liveops::ILiveOps> sdk,
                  const sdk::liveops::LiveOpsConfiguration& configuration);

  // Configures the SDK, then starts its single instance; false when it did not start.
  bool Init(const sdk::liveops::LiveOpsConfiguration& configuration);
  void SetUserId(const std::string& id);
  // A purchase without its product is not recorded (an error line says so).
  void TrackRealMoneyPurchase(const RealMoneyPurchaseTelemetryEvent& telemetryEvent);

 private:
  std::shared_ptr<sdk::liveops::ILiveOps> sdk_;
};

class ScaleSdkInstaller : public di::Installer {
 public:
  ScaleSdkInstaller(di::Container& container, sdk::liveops::LiveOpsConfiguration config)
      : Installer(container), _config(std::move(config)) {}
  void InstallBindings() override;

 private:
  sdk::liveops::LiveOpsConfiguration _config;
};

}  // namespace zq
