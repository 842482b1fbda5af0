// The product-analytics reporter's mappers: one per telemetry event, each turning its event into
// a FirebaseAnalyticEventData (a name and typed parameters in order). The screen and interaction
// mappers append the consent platform's fields of their service's PLXMapper (ExtractData).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/reporting/base_mapper.h"
#include "analytics/reporting/plx_mapper.h"
#include "frame/telemetry/telemetry_events.h"
#include "platform/sdk/analytics/events/event_log.h"

namespace zq {

struct FirebaseAnalyticEventData {
  using ParameterList = std::vector<sdk::analytics::Parameter>;
  FirebaseAnalyticEventData(std::string eventName, ParameterList parameters = {})
      : EventName(std::move(eventName)), Parameters(std::move(parameters)) {}
  std::string EventName;
  ParameterList Parameters;
};

namespace firebase {

// A new event with the platform's fields that the product analytics keeps appended (GuestId,
// ClientId, EventTime, SessionId, EventSequence), as text parameters named with their first
// letter lowered ("guestId").
FirebaseAnalyticEventData ExtractData(PLXMapper& plxMapper, const FirebaseAnalyticEventData& data);

#define ZQ_FIREBASE_MAPPER(Name, EventClass)                                                   \
  class Name##Mapper final : public BaseMapper<EventClass, FirebaseAnalyticEventData> {        \
   public:                                                                                     \
    std::optional<FirebaseAnalyticEventData> Map(const EventClass& parameters) const override; \
  }

ZQ_FIREBASE_MAPPER(Login, LoginTelemetryEvent);
ZQ_FIREBASE_MAPPER(RealMoneyPurchase, RealMoneyPurchaseTelemetryEvent);
ZQ_FIREBASE_MAPPER(SoftCurrencyPurchase, SoftCurrencyPurchaseTelemetryEvent);
ZQ_FIREBASE_MAPPER(CompletedMainTutorial, CompletedMainTutorialTelemetryEvent);
ZQ_FIREBASE_MAPPER(CompletedTutorialStep, CompletedTutorialStepTelemetryEvent);
ZQ_FIREBASE_MAPPER(ReEngage, ReEngageTelemetryEvent);
ZQ_FIREBASE_MAPPER(EndMatch, EndMatchTelemetryEvent);
ZQ_FIREBASE_MAPPER(PlayerPlayedTour, PlayerPlayedTourEvent);
ZQ_FIREBASE_MAPPER(PlayerReachToLevel, PlayerReachToLevelEvent);
ZQ_FIREBASE_MAPPER(PlayerEnterOnStore, PlayerEnterOnStoreTelemetryEvent);
ZQ_FIREBASE_MAPPER(PlayerWatchedAd, PlayerWatchedAdTelemetryEvent);

#undef ZQ_FIREBASE_MAPPER

class OpenScreenMapper final
    : public BaseMapper<OpenScreenTelemetryEvent, FirebaseAnalyticEventData> {
 public:
  explicit OpenScreenMapper(std::shared_ptr<PLXMapper> plxMapper)
      : _plxMapper(std::move(plxMapper)) {}
  std::optional<FirebaseAnalyticEventData> Map(
      const OpenScreenTelemetryEvent& parameters) const override;

 private:
  std::shared_ptr<PLXMapper> _plxMapper;
};

class InteractionEventMapper final
    : public BaseMapper<InteractionEventTelemetryEvent, FirebaseAnalyticEventData> {
 public:
  explicit InteractionEventMapper(std::shared_ptr<PLXMapper> plxMapper)
      : _plxMapper(std::move(plxMapper)) {}
  std::optional<FirebaseAnalyticEventData> Map(
      const InteractionEventTelemetryEvent& parameters) const override;

 private:
  std::shared_ptr<PLXMapper> _plxMapper;
};

}  // namespace firebase
}  // namespace zq
