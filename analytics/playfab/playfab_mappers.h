// The backend reporter's mappers: one per telemetry event the backend's event store receives,
// each turning its event into a PlayFabAnalyticsEvent (name, then the keys and values in their
// order). Values are text: integers in decimal, truth values "True" or "False", enumerations by
// member name, prices as decimal numbers.
//
// The mappers of the two update-notice events (PlayerWatchedUpdateApp, PlayerPressedUpdateApp)
// are written here too; they serve only this reporter.
#pragma once

#include "analytics/playfab/playfab_analytics_event.h"
#include "analytics/reporting/base_mapper.h"
#include "frame/telemetry/telemetry_events.h"

namespace zq::playfab {

#define ZQ_PLAYFAB_MAPPER(Name, EventClass)                                                \
  class Name##Mapper final : public BaseMapper<EventClass, PlayFabAnalyticsEvent> {        \
   public:                                                                                 \
    std::optional<PlayFabAnalyticsEvent> Map(const EventClass& parameters) const override; \
  }

ZQ_PLAYFAB_MAPPER(RealMoneyPurchase, RealMoneyPurchaseTelemetryEvent);
ZQ_PLAYFAB_MAPPER(SoftCurrencyPurchase, SoftCurrencyPurchaseTelemetryEvent);
ZQ_PLAYFAB_MAPPER(CompletedMainTutorial, CompletedMainTutorialTelemetryEvent);
ZQ_PLAYFAB_MAPPER(CompletedTutorialStep, CompletedTutorialStepTelemetryEvent);
ZQ_PLAYFAB_MAPPER(CompletedTutorialChapter, CompletedTutorialChapterTelemetryEvent);
ZQ_PLAYFAB_MAPPER(Plx, PlxTelemetryEvent);
ZQ_PLAYFAB_MAPPER(Exception, ExceptionTelemetryEvent);
ZQ_PLAYFAB_MAPPER(RateMyApp, RateMyAppTelemetryEvent);
ZQ_PLAYFAB_MAPPER(ShowAdHocPopup, ShowAdHocPopupTelemetryEvent);
ZQ_PLAYFAB_MAPPER(PlayerWatchedUpdateApp, PlayerWatchedUpdateAppTelemetryEvent);
ZQ_PLAYFAB_MAPPER(PlayerPressedUpdateApp, PlayerPressedUpdateAppTelemetryEvent);
ZQ_PLAYFAB_MAPPER(PlayerLeagueRewardsSection, PlayerLeagueRewardsSectionTelemetryEvent);
ZQ_PLAYFAB_MAPPER(PlayerMarketSections, PlayerMarketSectionsTelemetryEvent);
ZQ_PLAYFAB_MAPPER(PlayerAlbumSection, PlayerAlbumSectionTelemetryEvent);
ZQ_PLAYFAB_MAPPER(PlayerAlbumClubUnfold, PlayerAlbumClubUnfoldTelemetryEvent);
ZQ_PLAYFAB_MAPPER(AbPanelShown, AbPanelShownTelemetryEvent);
ZQ_PLAYFAB_MAPPER(AbPanelPlayerAction, AbPanelPlayerActionTelemetryEvent);
ZQ_PLAYFAB_MAPPER(PlayerDownloadedAllAb, PlayerDownloadedAllAbTelemetryEvent);
ZQ_PLAYFAB_MAPPER(SetUserNameFailed, SetUserNameFailedTelemetryEvent);
ZQ_PLAYFAB_MAPPER(LoadingStepCompleted, LoadingStepCompletedTelemetryEvent);
ZQ_PLAYFAB_MAPPER(BannerAction, BannerActionTelemetryEvent);
ZQ_PLAYFAB_MAPPER(SetUserNameSuccess, SetUserNameSuccessTelemetryEvent);
ZQ_PLAYFAB_MAPPER(AdNotAvailableButRewardGiven, AdNotAvailableButRewardGivenTelemetryEvent);
ZQ_PLAYFAB_MAPPER(AnnouncementRead, AnnouncementReadTelemetryEvent);
ZQ_PLAYFAB_MAPPER(AnnouncementActionCompleted, AnnouncementActionCompletedTelemetryEvent);
ZQ_PLAYFAB_MAPPER(AbAutoDownload, AbAutoDownloadTelemetryEvent);

#undef ZQ_PLAYFAB_MAPPER

}  // namespace zq::playfab
