/*
 * Connects telemetry events to the backend's event store. The constructor wraps the send function
 * in one sink and subscribes each mapper with a copy of it; when an event is raised, its mapper
 * builds a PlayFabAnalyticsEvent and the sink passes it on, by default to CallServer. The service
 * keeps no state of its own beyond what ReportingService holds.
 */
#include "analytics/playfab/playfab_analytics_service.h"

#include "analytics/playfab/playfab_mappers.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "frame/pool/object_pool.h"

namespace zq {

PlayFabAnalyticsService::PlayFabAnalyticsService(std::shared_ptr<ITelemetryObserver> observer,
                                                 Send send)
    : ReportingService(std::move(observer)) {
  using namespace playfab;
  // The sink owns the send function and does not capture this, so the reactions do not depend on
  // the service staying alive. The test matters because calling an empty std::function throws.
  auto sink = [send = std::move(send)](const PlayFabAnalyticsEvent& event) {
    if (send) send(event);
  };
  // A new event needs both a mapper and a line here; a mapper without a subscription is never run.
  Subscribe<RealMoneyPurchaseMapper>(sink);
  Subscribe<SoftCurrencyPurchaseMapper>(sink);
  Subscribe<CompletedMainTutorialMapper>(sink);
  Subscribe<CompletedTutorialStepMapper>(sink);
  Subscribe<CompletedTutorialChapterMapper>(sink);
  Subscribe<PlxMapper>(sink);
  Subscribe<ExceptionMapper>(sink);
  Subscribe<RateMyAppMapper>(sink);
  Subscribe<ShowAdHocPopupMapper>(sink);
  Subscribe<PlayerWatchedUpdateAppMapper>(sink);
  Subscribe<PlayerPressedUpdateAppMapper>(sink);
  Subscribe<PlayerLeagueRewardsSectionMapper>(sink);
  Subscribe<PlayerMarketSectionsMapper>(sink);
  Subscribe<PlayerAlbumSectionMapper>(sink);
  Subscribe<PlayerAlbumClubUnfoldMapper>(sink);
  Subscribe<AbPanelShownMapper>(sink);
  Subscribe<AbPanelPlayerActionMapper>(sink);
  Subscribe<PlayerDownloadedAllAbMapper>(sink);
  Subscribe<SetUserNameFailedMapper>(sink);
  Subscribe<LoadingStepCompletedMapper>(sink);
  Subscribe<BannerActionMapper>(sink);
  Subscribe<SetUserNameSuccessMapper>(sink);
  Subscribe<AdNotAvailableButRewardGivenMapper>(sink);
  Subscribe<AnnouncementReadMapper>(sink);
  Subscribe<AnnouncementActionCompletedMapper>(sink);
  Subscribe<AbAutoDownloadMapper>(sink);
  // Logs the count reached so far, so it must follow the last Subscribe: 26 with an observer, 0
  // with a null one, since Subscribe then does nothing.
  Started("PlayFabAnalyticsService");
}

void PlayFabAnalyticsService::CallServer(const PlayFabAnalyticsEvent& event) {
  // ToRequest copies the values into a map, so a key given twice keeps its last value.
  auto request = std::make_shared<Server::SendAnalyticEventRequest>(event.ToRequest());
  auto call = ObjectPool::Get<
      COM_CallMethodOnServer<Server::SendAnalyticEventRequest, Server::ServerResponse>>();
  call->Call(ServerMethods::SendAnalytics, request, CallOptions::NoWaitingServerScreen);
}

void PlayFabAnalyticsInstaller::InstallBindings() {
  GetContainer()
      .Bind<PlayFabAnalyticsService>()
      .FromMethod([](di::Container& c) {
        // No send function is passed, so the installed service uses CallServer.
        return std::make_shared<PlayFabAnalyticsService>(c.Resolve<ITelemetryObserver>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace zq
