/*
 * Feeds mapped telemetry to the event log and switches collection on once the SDK's dependencies
 * are confirmed. The constructor subscribes the mappers, and each result goes to LogEvent through
 * a reaction that holds the SDK. The installer handles the dependency check separately, so logging
 * an event does not wait for its answer.
 */
#include "analytics/firebase/firebase_analytics_service.h"

#include "frame/logging/logger_util.h"

namespace zq {

FirebaseAnalyticsService::FirebaseAnalyticsService(
    std::shared_ptr<ITelemetryObserver> observer, std::shared_ptr<sdk::analytics::IEventLog> sdk,
    std::shared_ptr<IAuthenticationSystem> authSystem, std::function<base::TimePoint()> serverTime)
    : ReportingService(std::move(observer)), _sdk(std::move(sdk)) {
  using namespace firebase;
  // The reactions hold the SDK itself, so they never reach a service that is gone.
  auto track = [sdk = _sdk](const FirebaseAnalyticEventData& e) {
    // Without an SDK the mapped event is dropped silently.
    if (sdk) sdk->LogEvent(e.EventName, e.Parameters);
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
  // One mapper serves both subscriptions below, so they draw their consent fields from the same
  // object. The eleven mappers above take no constructor argument.
  auto plxMapper = std::make_shared<PLXMapper>(std::move(authSystem), std::move(serverTime));
  Subscribe<OpenScreenMapper>(track, plxMapper);
  Subscribe<InteractionEventMapper>(track, plxMapper);
  Started("FirebaseAnalyticsService");
}

void FirebaseAnalyticsService::TrackRichEvent(
    const std::string& eventName, const FirebaseAnalyticEventData::ParameterList& eventValues) {
  // Bypasses the mappers: the caller's name and parameters are logged as given, without consent
  // fields.
  if (_sdk) _sdk->LogEvent(eventName, eventValues);
}

void FirebaseInstaller::InstallBindings() {
  di::Container& c = GetContainer();
  c.Bind<FirebaseAnalyticsService>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<FirebaseAnalyticsService>(c.Resolve<ITelemetryObserver>(),
                                                          c.Resolve<sdk::analytics::IEventLog>(),
                                                          ConsentPlatformLogin(c));
      })
      .AsSingle()
      .NonLazy();
  // Resolved while bindings are being installed, so the event log must already be bound when this
  // installer runs. The weak pointer keeps the callback below from extending the log's life.
  std::weak_ptr<sdk::analytics::IEventLog> eventLog = c.Resolve<sdk::analytics::IEventLog>();
  eventLog.lock()->CheckAndFixDependencies([eventLog](sdk::DependencyStatus status) {
    // The answer may come after the log has been destroyed; it is then ignored. Otherwise the
    // local shared pointer keeps the log alive until the callback returns.
    auto log = eventLog.lock();
    if (!log) return;
    if (status == sdk::DependencyStatus::Available) {
      log->SetAnalyticsCollectionEnabled(true);
      LoggerUtil::Log(LoggerTags::Analytics, "Firebase enabled");
    } else {
      // Collection is not enabled on this path, and the check is not repeated.
      LoggerUtil::LogError(LoggerTags::Analytics,
                           "Could not resolve all Firebase dependencies: {0}",
                           std::string(sdk::DependencyStatusName(status)));
    }
  });
}

}  // namespace zq
