// BaseReaction: the base of the analytics reactions, the visitor side of the telemetry events.
// It has one virtual Accept overload per event class, each doing nothing; a reaction overrides
// the overloads of the events it reports. Accept(const BaseTelemetryEvent&) lets the event pick
// the overload of its own class.
//
//   class PurchaseReaction : public zq::BaseReaction {
//    public:
//     using BaseReaction::Accept;   // keep the other overloads visible
//     void Accept(const RealMoneyPurchaseTelemetryEvent& e) override { ... }
//   };
#pragma once

#include "frame/telemetry/telemetry_events_fwd.h"

namespace zq {

class BaseReaction {
 public:
  virtual ~BaseReaction() = default;

  // Makes the event visit this reaction, which lands in the overload of the event's class.
  void Accept(const BaseTelemetryEvent& telemetryEvent);

  virtual void Accept(const RealMoneyPurchaseTelemetryEvent&) {}
  virtual void Accept(const SoftCurrencyPurchaseTelemetryEvent&) {}
  virtual void Accept(const LoginTelemetryEvent&) {}
  virtual void Accept(const CompletedMainTutorialTelemetryEvent&) {}
  virtual void Accept(const CompletedTutorialChapterTelemetryEvent&) {}
  virtual void Accept(const CompletedTutorialStepTelemetryEvent&) {}
  virtual void Accept(const PlxTelemetryEvent&) {}
  virtual void Accept(const ExceptionTelemetryEvent&) {}
  virtual void Accept(const RateMyAppTelemetryEvent&) {}
  virtual void Accept(const ShowAdHocPopupTelemetryEvent&) {}
  virtual void Accept(const ReEngageTelemetryEvent&) {}
  virtual void Accept(const EndMatchTelemetryEvent&) {}
  virtual void Accept(const PlayerWatchedUpdateAppTelemetryEvent&) {}
  virtual void Accept(const PlayerPressedUpdateAppTelemetryEvent&) {}
  virtual void Accept(const PlayerReachToLevelEvent&) {}
  virtual void Accept(const PlayerPlayedTourEvent&) {}
  virtual void Accept(const PlayerEnterOnStoreTelemetryEvent&) {}
  virtual void Accept(const PlayerWatchedAdTelemetryEvent&) {}
  virtual void Accept(const PlayerLeagueRewardsSectionTelemetryEvent&) {}
  virtual void Accept(const PlayerMarketSectionsTelemetryEvent&) {}
  virtual void Accept(const PlayerAlbumSectionTelemetryEvent&) {}
  virtual void Accept(const PlayerAlbumClubUnfoldTelemetryEvent&) {}
  virtual void Accept(const OpenScreenTelemetryEvent&) {}
  virtual void Accept(const InteractionEventTelemetryEvent&) {}
  virtual void Accept(const SetUserNameFailedTelemetryEvent&) {}
  virtual void Accept(const PlayerDownloadedAllAbTelemetryEvent&) {}
  virtual void Accept(const AbPanelPlayerActionTelemetryEvent&) {}
  virtual void Accept(const AbPanelShownTelemetryEvent&) {}
  virtual void Accept(const LoadingStepCompletedTelemetryEvent&) {}
  virtual void Accept(const BannerActionTelemetryEvent&) {}
  virtual void Accept(const SetUserNameSuccessTelemetryEvent&) {}
  virtual void Accept(const AdNotAvailableButRewardGivenTelemetryEvent&) {}
  virtual void Accept(const AnnouncementReadTelemetryEvent&) {}
  virtual void Accept(const AnnouncementActionCompletedTelemetryEvent&) {}
  virtual void Accept(const AbAutoDownloadTelemetryEvent&) {}
};

}  // namespace zq
