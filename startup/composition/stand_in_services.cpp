#include "startup/composition/stand_in_services.h"

#include "account/notifications/energy_local_notification_manager.h"
#include "account/notifications/gacha_local_notification_manager.h"

#include "frame/locator/containers.h"
#include "frame/locator/type_name.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/base_reaction.h"
#include "frame/telemetry/listener.h"
#include "frame/telemetry/telemetry_events.h"
#include "platform/di/container.h"

namespace zq {

namespace {

// Records the name of each event of its type it receives.
template <class Event>
class RecordingReaction final : public BaseReaction {
 public:
  explicit RecordingReaction(std::shared_ptr<std::vector<std::string>> reported)
      : reported_(std::move(reported)) {}
  using BaseReaction::Accept;
  void Accept(const Event&) override { reported_->push_back(ShortTypeName<Event>()); }

 private:
  std::shared_ptr<std::vector<std::string>> reported_;
};

}  // namespace

StandInAnalyticsService::StandInAnalyticsService(std::string name,
                                                 std::shared_ptr<ITelemetryObserver> observer)
    : name_(std::move(name)), observer_(std::move(observer)) {}

template <class Event>
void StandInAnalyticsService::SubscribeOne() {
  observer_->Subscribe(ListenerBuilder()
                           .ForEvent<Event>()
                           .WithReaction(std::make_shared<RecordingReaction<Event>>(reported_))
                           .Build());
  ++subscriptions_;
}

template <class... Events>
void StandInAnalyticsService::SubscribeTo() {
  if (!observer_) return;
  (SubscribeOne<Events>(), ...);
}

void StandInAnalyticsService::Started(const std::string& detail) const {
  LoggerUtil::Log(LoggerTags::Analytics, "Started {0} ({1} events{2})", name_, subscriptions_,
                  detail);
}

StandInPlayFabAnalyticsService::StandInPlayFabAnalyticsService(
    std::shared_ptr<ITelemetryObserver> observer)
    : StandInAnalyticsService("PlayFabAnalyticsService", std::move(observer)) {
  SubscribeTo<RealMoneyPurchaseTelemetryEvent, SoftCurrencyPurchaseTelemetryEvent,
              CompletedMainTutorialTelemetryEvent, CompletedTutorialStepTelemetryEvent,
              CompletedTutorialChapterTelemetryEvent, PlxTelemetryEvent, ExceptionTelemetryEvent,
              RateMyAppTelemetryEvent, ShowAdHocPopupTelemetryEvent,
              PlayerWatchedUpdateAppTelemetryEvent, PlayerPressedUpdateAppTelemetryEvent,
              PlayerLeagueRewardsSectionTelemetryEvent, PlayerMarketSectionsTelemetryEvent,
              PlayerAlbumSectionTelemetryEvent, PlayerAlbumClubUnfoldTelemetryEvent,
              AbPanelShownTelemetryEvent, AbPanelPlayerActionTelemetryEvent,
              PlayerDownloadedAllAbTelemetryEvent, SetUserNameFailedTelemetryEvent,
              LoadingStepCompletedTelemetryEvent, BannerActionTelemetryEvent,
              SetUserNameSuccessTelemetryEvent, AdNotAvailableButRewardGivenTelemetryEvent,
              AnnouncementReadTelemetryEvent, AnnouncementActionCompletedTelemetryEvent,
              AbAutoDownloadTelemetryEvent>();
  Started();
}

StandInAppsFlyerService::StandInAppsFlyerService(
    std::shared_ptr<ITelemetryObserver> observer,
    std::shared_ptr<sdk::attribution::IAttribution> attribution,
    const sdk::AttributionSettings& settings)
    : StandInAnalyticsService("AppsFlyerService", std::move(observer)),
      attribution_(std::move(attribution)) {
  const bool hasDeveloperKey = !settings.DeveloperKey.empty();
  if (attribution_) {
    attribution_->SetDeveloperKey(settings.DeveloperKey);
    attribution_->SetIsDebug(settings.IsDebug);
    attribution_->SetAppId(settings.AppleAppId);
    attribution_->Init(settings.DeveloperKey, kCallbackObjectName, [](bool started) {
      if (!started) {
        LoggerUtil::LogWarning(LoggerTags::Analytics, "The attribution SDK did not start");
      }
    });
  }
  SubscribeTo<LoginTelemetryEvent, RealMoneyPurchaseTelemetryEvent,
              SoftCurrencyPurchaseTelemetryEvent, CompletedMainTutorialTelemetryEvent,
              CompletedTutorialStepTelemetryEvent, ReEngageTelemetryEvent, EndMatchTelemetryEvent,
              PlayerPlayedTourEvent, PlayerReachToLevelEvent, PlayerEnterOnStoreTelemetryEvent,
              PlayerWatchedAdTelemetryEvent>();
  Started(hasDeveloperKey ? "" : ", no developer key configured");
}

StandInFirebaseAnalyticsService::StandInFirebaseAnalyticsService(
    std::shared_ptr<ITelemetryObserver> observer)
    : StandInAnalyticsService("FirebaseAnalyticsService", std::move(observer)) {
  SubscribeTo<LoginTelemetryEvent, RealMoneyPurchaseTelemetryEvent,
              SoftCurrencyPurchaseTelemetryEvent, CompletedMainTutorialTelemetryEvent,
              CompletedTutorialStepTelemetryEvent, ReEngageTelemetryEvent, EndMatchTelemetryEvent,
              PlayerPlayedTourEvent, PlayerReachToLevelEvent, PlayerEnterOnStoreTelemetryEvent,
              PlayerWatchedAdTelemetryEvent, OpenScreenTelemetryEvent,
              InteractionEventTelemetryEvent>();
  Started();
}

StandInAppCenterAnalyticsService::StandInAppCenterAnalyticsService(
    std::shared_ptr<ITelemetryObserver> observer)
    : StandInAnalyticsService("AppCenterAnalyticsService", std::move(observer)) {
  SubscribeTo<OpenScreenTelemetryEvent, InteractionEventTelemetryEvent>();
  Started();
}

StandInScaleSdkService::StandInScaleSdkService(std::shared_ptr<ITelemetryObserver> observer,
                                               std::shared_ptr<sdk::liveops::ILiveOps> liveOps,
                                               const sdk::LiveOpsSettings& settings)
    : StandInAnalyticsService("ScaleSdkService", std::move(observer)),
      liveOps_(std::move(liveOps)) {
  bool sdkStarted = false;
  if (liveOps_) {
    liveOps_->Configure({settings.PackageIdentifier, settings.AccessToken});
    sdkStarted = liveOps_->Start();
  }
  SubscribeTo<LoginTelemetryEvent, RealMoneyPurchaseTelemetryEvent>();
  Started(sdkStarted ? "" : ", the live-operations SDK did not start");
}

void StandInInitServices::InitializeLocalNotifications() {
  di::Container* project = Containers::Project();
  if (!project) return;
  if (auto gacha = project->TryResolve<IGachaLocalNotificationManager>()) gacha->Resubscribe();
  if (auto energy = project->TryResolve<IEnergyLocalNotificationManager>()) energy->Resubscribe();
}

void StandInInitServices::InitializeAppCenter() {
  LoggerUtil::Log(LoggerTags::Default, "App analytics started");
}

}  // namespace zq
