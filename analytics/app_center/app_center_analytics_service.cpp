/*
 * Renames screen and interaction telemetry into platform-specific events and hands them to the
 * tracking SDK. The service constructor subscribes two mappers that share one PLXMapper; each Map
 * builds its own properties first and ExtractData then appends the consent fields. The reaction
 * passes the finished name and properties on to the SDK.
 */
#include "analytics/app_center/app_center_analytics_service.h"

#include "platform/engine/device/application.h"

namespace zq {

namespace appcenter {

namespace {

// Takes the event by value, so the fields are appended to a private copy; without a mapper the
// event comes back unchanged.
AppCenterAnalyticsEventData ExtractData(PLXMapper* plxMapper, AppCenterAnalyticsEventData data) {
  if (!plxMapper) return data;
  for (const auto& [key, value] : plxMapper->CollectData()) {
    data.Parameters.emplace_back("Qrv." + key, value);
  }
  return data;
}

}  // namespace

// The result sits inside the event name, so changing it renames the events, as in
// "Qrv.Apps.iOS.ScreenView".
std::string PlatformWord() {
  const engine::Platform platform = engine::Application::CurrentPlatform();
  if (platform == engine::Platform::IOS) return "iOS";
  return std::string(engine::PlatformName(platform));
}

std::optional<AppCenterAnalyticsEventData> OpenScreenMapper::Map(
    const OpenScreenTelemetryEvent& parameters) const {
  sdk::analytics::Properties properties{{"Qrv.ScreenName", parameters.ScreenName}};
  // An empty name adds no property at all, rather than a property with an empty value.
  if (!parameters.PlayerName.empty()) properties.emplace_back("Qrv.Jugador", parameters.PlayerName);
  return ExtractData(_plxMapper.get(),
                     AppCenterAnalyticsEventData("Qrv.Apps." + PlatformWord() + ".ScreenView",
                                                 std::move(properties)));
}

std::optional<AppCenterAnalyticsEventData> InteractionEventMapper::Map(
    const InteractionEventTelemetryEvent& parameters) const {
  return ExtractData(_plxMapper.get(),
                     AppCenterAnalyticsEventData("Qrv.Apps." + PlatformWord() + ".Interaction",
                                                 {{"Qrv.Action", parameters.EventAction},
                                                  {"Qrv.Label", parameters.EventLabel}}));
}

}  // namespace appcenter

AppCenterAnalyticsService::AppCenterAnalyticsService(
    std::shared_ptr<ITelemetryObserver> observer,
    std::shared_ptr<sdk::analytics::IEventTracking> sdk,
    std::shared_ptr<IAuthenticationSystem> authSystem, std::function<base::TimePoint()> serverTime)
    : ReportingService(std::move(observer)), _sdk(std::move(sdk)) {
  // Captures a copy of the SDK pointer instead of this, so the reaction does not depend on the
  // service's lifetime; a null SDK drops the event.
  auto track = [sdk = _sdk](const AppCenterAnalyticsEventData& e) {
    if (sdk) sdk->TrackEvent(e.EventName, e.Parameters);
  };
  // Both pointers are moved from here, so authSystem and serverTime must not be used further down.
  auto plxMapper = std::make_shared<PLXMapper>(std::move(authSystem), std::move(serverTime));
  Subscribe<appcenter::OpenScreenMapper>(track, plxMapper);
  Subscribe<appcenter::InteractionEventMapper>(track, plxMapper);
  Started("AppCenterAnalyticsService");
}

void AppCenterAnalyticsService::TrackRichEvent(const std::string& eventName,
                                               const sdk::analytics::Properties& eventValues) {
  if (_sdk) _sdk->TrackEvent(eventName, eventValues);
}

void AppCenterAnalyticsInstaller::InstallBindings() {
  GetContainer()
      .Bind<AppCenterAnalyticsService>()
      .FromMethod([](di::Container& c) {
        // No serverTime is passed, so the mapper gets the empty default function.
        return std::make_shared<AppCenterAnalyticsService>(
            c.Resolve<ITelemetryObserver>(), c.Resolve<sdk::analytics::IEventTracking>(),
            ConsentPlatformLogin(c));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace zq
