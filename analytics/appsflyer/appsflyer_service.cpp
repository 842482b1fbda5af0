/*
 * Configures and starts the attribution SDK, then forwards mapped telemetry to it. The constructor
 * lets a starter call back into the service's own setters, which pass the key, debug mode and app
 * id to the SDK before Init. After that it subscribes the mappers, whose results go straight to
 * the SDK. Every call into the SDK is skipped when the pointer is null.
 */
#include "analytics/appsflyer/appsflyer_service.h"

#include "frame/logging/logger_util.h"

namespace zq {

// Fixes the shared order: key and debug mode are set before the platform step, because that step
// ends by initialising the SDK.
void BaseAppsFlyerStarter::Init(AppsFlyerService& service) {
  service.SetAppsFlyerKey(AppsFlyerDeveloperKey);
  service.SetIsDebug(IsDebug == ModeType::Debug);
  InitPlatform(service);
}

void AndroidAppsFlyerStarter::InitPlatform(AppsFlyerService& service) {
  // The app id has to be set before Init, which starts the SDK with the settings given so far.
  service.SetAppId(BundleIdentifier);
  service.Init(AppsFlyerDeveloperKey, AppsFlyerService::kCallbackObjectName);
}

std::unique_ptr<BaseAppsFlyerStarter> StarterFactory::Create() const {
  return std::make_unique<AndroidAppsFlyerStarter>(_isDebug, _developerKey, _androidPackageName);
}

AppsFlyerService::AppsFlyerService(const StarterFactory& factory,
                                   std::shared_ptr<ITelemetryObserver> observer,
                                   std::shared_ptr<sdk::attribution::IAttribution> sdk)
    : ReportingService(std::move(observer)), _sdk(std::move(sdk)) {
  // Runs on a partly built service: the setters rely on _sdk and hasDeveloperKey_, both already
  // initialised by now. The temporary starter is destroyed at the end of this statement.
  factory.Create()->Init(*this);
  using namespace appsflyer;
  // The reactions hold the SDK itself, so they never reach a service that is gone.
  auto track = [sdk = _sdk](const AppsFlyerEventData& e) {
    if (sdk) sdk->TrackRichEvent(e.EventName, e.Parameters);
  };
  Subscribe<LoginMapper>(track);
  Subscribe<RealMoneyPurchaseMapper>(track);
  Subscribe<SoftCurrencyPurchaseMapper>(track);
  Subscribe<CompletedMainTutorialMapper>(track);
  Subscribe<CompletedTutorialStepMapper>(track);
  Subscribe<ReEngageMapper>(track);
  Subscribe<EndMatchMapper>(track);
  Subscribe<PlayerPlayedTourMapper>(track);
  Subscribe<PlayerReachToLevelMapper>(track);
  Subscribe<PlayerEnterOnStoreMapper>(track);
  Subscribe<PlayerWatchedAdMapper>(track);
  // Reads the flag that SetAppsFlyerKey stored during the start above, so it must come after it.
  Started("AppsFlyerService", hasDeveloperKey_ ? "" : ", no developer key configured");
}

void AppsFlyerService::SetAppsFlyerKey(const std::string& developerKey) {
  // Recorded even without an SDK, and an empty key is still forwarded to the SDK.
  hasDeveloperKey_ = !developerKey.empty();
  if (_sdk) _sdk->SetDeveloperKey(developerKey);
}

void AppsFlyerService::SetIsDebug(bool isDebug) {
  if (_sdk) _sdk->SetIsDebug(isDebug);
}

void AppsFlyerService::SetAppId(const std::string& id) {
  if (_sdk) _sdk->SetAppId(id);
}

void AppsFlyerService::Init(const std::string& developerKey, const std::string& callbackObject) {
  if (!_sdk) return;
  // The callback captures nothing, so it may arrive after the service is gone; a failed start is
  // logged and leaves the subscriptions in place.
  _sdk->Init(developerKey, callbackObject, [](bool started) {
    if (!started)
      LoggerUtil::LogWarning(LoggerTags::Analytics, "The attribution SDK did not start");
  });
}

void AppsFlyerService::TrackRichEvent(const std::string& eventName,
                                      const AppsFlyerEventData::ParameterList& values) {
  if (_sdk) _sdk->TrackRichEvent(eventName, values);
}

void AppsFlyerService::TrackAppLaunch() {
  if (_sdk) _sdk->TrackAppLaunch();
}

void AppsFlyerInstaller::InstallBindings() {
  GetContainer()
      .Bind<AppsFlyerService>()
      .WithArguments(StarterFactory(config_.AppsFlyerDeveloperKey, config_.AppleAppId,
                                    config_.AndroidPackageName, GetIsDebug()))
      .FromMethod([](di::Container& c, const StarterFactory& factory) {
        // The factory is the one given to WithArguments, so the settings are read when the binding
        // is installed, not when the service is built.
        return std::make_shared<AppsFlyerService>(factory, c.Resolve<ITelemetryObserver>(),
                                                  c.Resolve<sdk::attribution::IAttribution>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace zq
