// AppsFlyerService: starts the install-attribution SDK when the project container is built and
// reports 11 telemetry events to it as rich events with text parameters (appsflyer_mappers.h).
//
// The start, before any subscription: the starter made by StarterFactory sets the developer key,
// switches the SDK's debug mode on exactly in ModeType::Debug, sets the app id to the package
// name and initialises the SDK with the key and kCallbackObjectName. The key comes from the
// settings (AppsFlyerInstaller::Config), never from the code, and never reaches a log line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "analytics/appsflyer/appsflyer_mappers.h"
#include "analytics/reporting/reporting_service.h"
#include "platform/di/installer.h"
#include "platform/sdk/analytics/attribution/attribution.h"

namespace zq {

enum class ModeType : int32_t { Debug = 0, Pro = 1 };

class AppsFlyerService;

class BaseAppsFlyerStarter {
 public:
  BaseAppsFlyerStarter(ModeType isDebug, std::string developerKey)
      : IsDebug(isDebug), AppsFlyerDeveloperKey(std::move(developerKey)) {}
  virtual ~BaseAppsFlyerStarter() = default;

  void Init(AppsFlyerService& service);

  ModeType IsDebug;
  std::string AppsFlyerDeveloperKey;

 protected:
  virtual void InitPlatform(AppsFlyerService& service) = 0;
};

class AndroidAppsFlyerStarter final : public BaseAppsFlyerStarter {
 public:
  AndroidAppsFlyerStarter(ModeType isDebug, std::string developerKey, std::string bundleIdentifier)
      : BaseAppsFlyerStarter(isDebug, std::move(developerKey)),
        BundleIdentifier(std::move(bundleIdentifier)) {}

  std::string BundleIdentifier;

 protected:
  void InitPlatform(AppsFlyerService& service) override;
};

class StarterFactory {
 public:
  StarterFactory(std::string developerKey, std::string appleAppId, std::string androidPackageName,
                 ModeType isDebug)
      : _developerKey(std::move(developerKey)),
        _appleAppId(std::move(appleAppId)),
        _androidPackageName(std::move(androidPackageName)),
        _isDebug(isDebug) {}

  // The Android starter: there is no other.
  std::unique_ptr<BaseAppsFlyerStarter> Create() const;

 private:
  std::string _developerKey;
  std::string _appleAppId;
  std::string _androidPackageName;
  ModeType _isDebug;
};

class AppsFlyerService final : public ReportingService {
 public:
  // The scene object that receives the SDK's callbacks.
  static constexpr const char* kCallbackObjectName = "AppsFlyerTrackerCallbacks";

  AppsFlyerService(const StarterFactory& factory, std::shared_ptr<ITelemetryObserver> observer,
                   std::shared_ptr<sdk::attribution::IAttribution> sdk);

  // Thin calls into the SDK.
  void SetAppsFlyerKey(const std::string& developerKey);
  void SetIsDebug(bool isDebug);
  void SetAppId(const std::string& id);
  void Init(const std::string& developerKey, const std::string& callbackObject);
  void TrackRichEvent(const std::string& eventName,
                      const AppsFlyerEventData::ParameterList& values);
  void TrackAppLaunch();

 private:
  std::shared_ptr<sdk::attribution::IAttribution> _sdk;
  bool hasDeveloperKey_ = false;
};

// Binds AppsFlyerService as a single instance built with the container, over the attribution
// SDK bound before it.
class AppsFlyerInstaller : public di::Installer {
 public:
  struct Config {
    std::string AppsFlyerDeveloperKey;  // secret
    std::string AppleAppId;
    std::string AndroidPackageName;
    // The SDK's debug mode, a setting of the build (off in production builds).
    bool IsDebug = false;
  };

  AppsFlyerInstaller(di::Container& container, Config config)
      : Installer(container), config_(std::move(config)) {}
  void InstallBindings() override;

 private:
  ModeType GetIsDebug() const { return config_.IsDebug ? ModeType::Debug : ModeType::Pro; }

  Config config_;
};

}  // namespace zq
